#include "ValueFilter.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "Quote.h"
#include "StreamLines.h"
#include "ValueText.h"

namespace convert {
namespace {

static_assert(valuetext::kLongestValue + 1 + valuetext::kLineCapacity <= Output::kLineRoom);

// `text`, at most kLongestValue bytes, at `out`; returns its end. Two
// overlapping word copies cost less than a call to copy a few bytes.
char* CopyShortText(char* out, std::string_view text) {
  const std::size_t size = text.size();
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  if (size >= kWord) {
    std::memcpy(out, text.data(), kWord);
    std::memcpy(out + size - kWord, text.data() + size - kWord, kWord);
  } else {
    for (std::size_t i = 0; i < size; ++i) out[i] = text[i];
  }
  return out + size;
}

// TAB, the date-time field's text of `value` and a line feed, at `at`.
void EndValueLine(Output& out, char* at, std::int32_t value) {
  *at++ = '\t';
  out.Commit(at + WriteAnswerLine(out, value, at));
}

// VALUE<TAB>DATE and a line feed.
void WriteValueLine(Output& out, std::int32_t value) {
  EndValueLine(out, valuetext::WriteValueTo(out.Reserve(), value), value);
}

// The same for a whole line as it reads.
void WriteLineValue(Output& out, std::string_view line) {
  if (const std::optional<std::int32_t> value = valuetext::ValueInWrittenForm(line)) {
    EndValueLine(out, CopyShortText(out.Reserve(), line), *value);
  } else {
    WriteValueLine(out, valuetext::ReadValue(line));
  }
}

// What the line splitter hands each line to.
class ValueLines {
 public:
  ValueLines(Output& out, const LineSplitter& splitter, bool strict, const RefusedValue& refused)
      : out_(out), splitter_(splitter), strict_(strict), refused_(refused) {}

  void Line(std::string_view line) {
    if (strict_) {
      const ValueFault fault = CheckWholeValue(line);
      if (fault != ValueFault::kNone) return Refuse(line, fault);
    }
    WriteLineValue(out_, line);
  }

  // A line across blocks: read on as it comes, keeping only its start.
  void Piece(std::string_view piece) {
    reader_.Feed(piece);  // takes nothing more once the value is complete
    if (strict_) {
      check_.Feed(piece);
      KeepShownStart(start_, piece);
    }
  }

  void End() {
    const ValueFault fault = strict_ ? check_.Fault() : ValueFault::kNone;
    if (fault != ValueFault::kNone) {
      Refuse(start_, fault);
    } else {
      WriteValueLine(out_, reader_.Value());
    }
    reader_ = valuetext::ValueReader();
    check_ = WholeValueCheck();
    start_.clear();
  }

 private:
  // The message, and an empty output line in the line's place, so that
  // the output still pairs line for line with the input.
  void Refuse(std::string_view line, ValueFault fault) {
    out_.Flush();  // the lines before it come before its message
    refused_(splitter_.LineNumber(), line, fault);
    out_.Append("\n");
  }

  Output& out_;
  const LineSplitter& splitter_;
  bool strict_;
  const RefusedValue& refused_;
  valuetext::ValueReader reader_;
  WholeValueCheck check_;
  std::string start_;
};

}  // namespace

int FilterValues(Source& in, Output& out, const FilterSettings& settings,
                 const RefusedValue& refused) {
  LineSplitter splitter;
  ValueLines lines(out, splitter, settings.strict, refused);
  return ReadLines(in, out, settings.block, splitter, lines);
}

}  // namespace convert
