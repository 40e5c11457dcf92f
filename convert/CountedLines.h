// A stream whose lines are counted as they are read, by the line rule every
// filter uses (LF, CR LF, a lone CR; a last line without an end), for a
// front end that shows how far a run has come (the page's progress and its
// "Lines read"). It counts the text the filters read, after UTF-16 is
// decoded, so a line is one line whatever the file's encoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "LineSplitter.h"
#include "Streams.h"
#include "Tally.h"

namespace convert {

class CountedLines final : public Source {
 public:
  CountedLines(Source& text, Tally& tally) : text_(text), tally_(tally) {}

  ReadResult Read(char* into, std::size_t room) override {
    const ReadResult got = text_.Read(into, room);
    if (got.size == 0) {
      if (!ended_) splitter_.Finish(ignored_);
      ended_ = true;
    } else {
      splitter_.Feed(std::string_view(into, got.size), ignored_);
    }
    tally_.LinesRead(splitter_.LineNumber());
    return got;
  }
  std::optional<FileIdentity> RegularFile() const override { return text_.RegularFile(); }

 private:
  // Does nothing with the lines; the splitter counts them.
  struct Ignored {
    void Line(std::string_view) {}
    void Piece(std::string_view) {}
    void End() {}
  };

  Source& text_;
  Tally& tally_;
  LineSplitter splitter_;
  Ignored ignored_;
  bool ended_ = false;
};

}  // namespace convert
