#include "ValueFilter.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "LineSplitter.h"
#include "LineStage.h"
#include "Printer.h"
#include "Quote.h"
#include "ValueText.h"
#include "WholeValue.h"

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

// TAB, the date of `value` in the settings' form and zone, and a line
// feed, at `at`.
void EndValueLine(Output& out, Printer& printer, char* at, std::int32_t value) {
  *at++ = '\t';
  out.Commit(at + printer.DateLine(value, at));
}

// VALUE<TAB>DATE and a line feed.
void WriteValueLine(Output& out, Printer& printer, std::int32_t value) {
  EndValueLine(out, printer, valuetext::WriteValueTo(out.Reserve(), value), value);
}

// The same for a whole line as it reads.
void WriteLineValue(Output& out, Printer& printer, std::string_view line) {
  if (const std::optional<std::int32_t> value = valuetext::ValueInWrittenForm(line)) {
    EndValueLine(out, printer, CopyShortText(out.Reserve(), line), *value);
  } else {
    WriteValueLine(out, printer, valuetext::ReadValue(line));
  }
}

// What the line splitter hands each line to.
class ValueLines {
 public:
  ValueLines(const Settings& settings, Output& out, const LineSplitter& splitter, Refused refused)
      : out_(out),
        printer_(settings, out),
        splitter_(splitter),
        settings_(settings),
        refused_(std::move(refused)) {}

  void Line(std::string_view line) {
    if (settings_.strict) {
      const ValueFault fault = CheckWholeValue(line);
      if (fault != ValueFault::kNone) return Refuse(line, fault);
    }
    WriteLineValue(out_, printer_, line);
  }

  // A line across blocks: read on as it comes, keeping only its start.
  void Piece(std::string_view piece) {
    reader_.Feed(piece);  // takes nothing more once the value is complete
    if (settings_.strict) {
      check_.Feed(piece);
      KeepShownStart(start_, piece);
    }
  }

  // An argument: its date alone, or nothing where it is refused.
  void Argument(std::string_view text) {
    if (settings_.strict) {
      const ValueFault fault = CheckWholeValue(text);
      if (fault != ValueFault::kNone) return refused_({}, text, RefusalOf(fault));
    }
    const std::int32_t value = valuetext::ReadValue(text);
    char* at = out_.Reserve();
    out_.Commit(at + printer_.DateLine(value, at));
  }

  void End() {
    const ValueFault fault = settings_.strict ? check_.Fault() : ValueFault::kNone;
    if (fault != ValueFault::kNone) {
      Refuse(start_, fault);
    } else {
      WriteValueLine(out_, printer_, reader_.Value());
    }
    reader_ = valuetext::ValueReader();
    check_ = WholeValueCheck();
    start_.clear();
  }

 private:
  // The message, and an empty output line in the line's place, so that
  // the output still pairs line for line with the input.
  void Refuse(std::string_view line, ValueFault fault) {
    refused_({splitter_.LineNumber(), 0}, line, RefusalOf(fault));
    out_.Append("\n");
  }

  Output& out_;
  Printer printer_;
  const LineSplitter& splitter_;
  const Settings& settings_;
  Refused refused_;
  valuetext::ValueReader reader_;
  WholeValueCheck check_;
  std::string start_;
};

}  // namespace

std::unique_ptr<TextStage> ValueLinesStage(const Settings& settings, Output& out, Refused refused) {
  return std::make_unique<LineStage<ValueLines>>(settings, out, std::move(refused));
}

}  // namespace convert
