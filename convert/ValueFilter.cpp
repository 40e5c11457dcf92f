#include "ValueFilter.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "Digits.h"
#include "StreamLines.h"
#include "ValueText.h"

namespace convert {
namespace {

static_assert(valuetext::kLongestValue + 1 + valuetext::kLineCapacity <= Output::kLineRoom);

// The value of a line already written as the filter writes values ("%d":
// "-" for a negative value, no zeros before the digits, nothing around
// them), or nothing. Most streams hold nothing else, and for them the
// line is the value's text: it is copied rather than written anew.
std::optional<std::int32_t> WrittenValue(std::string_view line) {
  const bool negative = !line.empty() && line.front() == '-';
  const std::string_view digits = line.substr(negative ? 1 : 0);
  constexpr std::size_t kMostDigits = 10;
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  if (digits.front() == '0') {
    if (digits.size() == 1 && !negative) return 0;
    return std::nullopt;  // "-0" and "007" are not written so
  }
  std::int64_t magnitude = 0;
  std::size_t i = 0;
  if (digits.size() >= timerules::kWordDigits) {
    const std::uint64_t word = timerules::LoadWord(digits.data());
    if (!timerules::IsEightDigits(word)) return std::nullopt;
    magnitude = timerules::EightDigitsValue(word);
    i = timerules::kWordDigits;
  }
  for (; i < digits.size(); ++i) {
    const auto digit = static_cast<unsigned>(digits[i] - '0');
    if (digit > 9) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  constexpr std::int64_t kLargest = std::int64_t{1} << 31;  // the magnitude of INT32_MIN
  if (magnitude > kLargest - (negative ? 0 : 1)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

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
  at += valuetext::WriteDateTimeFieldLine(
      value, std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
  out.Commit(at);
}

// VALUE<TAB>DATE and a line feed.
void WriteValueLine(Output& out, std::int32_t value) {
  EndValueLine(out, valuetext::WriteValueTo(out.Reserve(), value), value);
}

// The same for a whole line as it reads.
void WriteLineValue(Output& out, std::string_view line) {
  if (const std::optional<std::int32_t> value = WrittenValue(line)) {
    EndValueLine(out, CopyShortText(out.Reserve(), line), *value);
  } else {
    WriteValueLine(out, valuetext::ReadValue(line));
  }
}

// What the line splitter hands each line to.
class ValueLines {
 public:
  ValueLines(Output& out, const LineSplitter& splitter, bool strict, const RefusedLine& refused)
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
      if (start_.size() <= kKeptStart) start_.append(piece.substr(0, kKeptStart + 1));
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
  // Enough of a refused line to show in its message.
  static constexpr std::size_t kKeptStart = 256;

  void Refuse(std::string_view line, ValueFault fault) {
    out_.Flush();  // the lines before it come before its message
    refused_(splitter_.LineNumber(), line, fault);
  }

  Output& out_;
  const LineSplitter& splitter_;
  bool strict_;
  const RefusedLine& refused_;
  valuetext::ValueReader reader_;
  WholeValueCheck check_;
  std::string start_;
};

}  // namespace

int FilterValues(Source& in, Output& out, const FilterSettings& settings,
                 const RefusedLine& refused) {
  LineSplitter splitter;
  ValueLines lines(out, splitter, settings.strict, refused);
  return ReadLines(in, out, settings.block, splitter, lines);
}

}  // namespace convert
