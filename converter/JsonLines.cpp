// Lines of JSON (--json): each line that is one JSON text has the times
// among its members' values converted, and stays JSON; every other byte,
// and every other line, comes out as it came.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DateFilter.h"
#include "Digits.h"
#include "JsonLine.h"
#include "LineRule.h"
#include "LineSplitter.h"
#include "Messages.h"
#include "Picker.h"
#include "Printer.h"
#include "UnitByDigits.h"
#include "WholeValue.h"

namespace convert {
namespace {

Refusal NotJsonRefusal() {
  // TRANSLATORS: --json --strict found a line that is not one JSON text;
  // the stream's name, the line's number and its start, quoted.
  return {N_("%s: not a JSON text"),
          N_("%s, line %s: %s: not a JSON text"),
          N_("%s, line %s, field %s: %s: not a JSON text"),
          {}};
}

Refusal TooLongRefusal() {
  // TRANSLATORS: --json --strict found a line longer than it holds: the
  // stream's name, the line's number and its start, quoted. It is left as
  // it is.
  return {N_("%s: a line of JSON longer than 1 MiB, left as it is"),
          N_("%s, line %s: %s: a line of JSON longer than 1 MiB, left as it is"),
          N_("%s, line %s, field %s: %s: a line of JSON longer than 1 MiB, left as it is"),
          {}};
}

// The digits a number's text begins with, a sign left out: "-1.5e3" has 1.
std::size_t LeadingDigits(std::string_view number) {
  std::size_t at = number.starts_with('-') ? 1 : 0;
  const std::size_t start = at;
  while (at < number.size() && timerules::IsAsciiDigit(number[at])) ++at;
  return at - start;
}

// What a message shows of a line: its start.
std::string_view Shown(std::string_view line) { return line.substr(0, 64); }

class JsonLinesPicker final : public Picker {
 public:
  JsonLinesPicker(const Settings& settings, Output& out, const Refused& refused,
                  std::uint64_t firstLine)
      : settings_(settings),
        out_(out),
        printer_(settings, out),
        refused_(refused),
        counting_(firstLine != 0),
        line_(counting_ ? firstLine - 1 : 0) {}

  std::size_t Take(const char* begin, const char* end, bool atEnd) override {
    const char* at = begin;
    if (!started_) {
      // A byte-order mark at the very start is no part of the first line.
      const std::optional<std::size_t> mark = StreamStart::MarkLength(
          std::string_view(begin, static_cast<std::size_t>(end - begin)), atEnd);
      if (!mark) return 0;  // the rest may complete it
      out_.Append(std::string_view(begin, *mark));
      at += *mark;
      started_ = true;
    }
    // The LF of a CR LF that the last block ended in.
    if (const char* past = carry_.PastCarriedLf(at, end); past != at) {
      out_.Append("\n");
      at = past;
    }
    while (at < end) {
      const char* lineEnd = LineSplitter::FindLineEnd(at, end);
      if (passing_) {
        // The rest of a line too long to hold, as it came.
        out_.Append(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
        at = lineEnd;
        if (lineEnd == end) break;
        passing_ = false;
        at = PastLineEnd(at, end);
        continue;
      }
      if (lineEnd == end && !atEnd) {
        const auto held = static_cast<std::size_t>(end - at);
        if (held <= kJsonHold) return static_cast<std::size_t>(at - begin);
        // Too long to hold whole: it passes as it is.
        NextLine();
        Refuse(Shown(std::string_view(at, held)), TooLongRefusal());
        out_.Append(std::string_view(at, held));
        passing_ = true;
        return static_cast<std::size_t>(end - begin);
      }
      NextLine();
      const std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
      if (line.size() > kJsonHold) {
        Refuse(Shown(line), TooLongRefusal());
        out_.Append(line);
      } else {
        Line(line, static_cast<std::size_t>(end - at));
      }
      at = lineEnd;
      if (at < end) at = PastLineEnd(at, end);
    }
    return static_cast<std::size_t>(end - begin);
  }

 private:
  // Writes the line end at `at` and returns what follows it; a CR at the
  // block's end may have its LF in the next.
  const char* PastLineEnd(const char* at, const char* end) {
    if (*at == '\r' && at + 1 < end && at[1] == '\n') {
      out_.Append("\r\n");
      return at + 2;
    }
    if (*at == '\r' && at + 1 == end) carry_.EndedIn('\r');
    out_.Append(std::string_view(at, 1));
    return at + 1;
  }

  void NextLine() {
    if (counting_) ++line_;
  }

  // A whole line; `readable` bytes from its start are in the block, its
  // line end among them where it has one.
  void Line(std::string_view line, std::size_t readable) {
    if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; })) {
      out_.Append(line);  // an empty line is no JSON text, nor any refused
      return;
    }
    if (!scanner_.Scan(line, readable)) {
      out_.Append(line);
      Refuse(Shown(line), NotJsonRefusal());
      return;
    }
    // Each answer in its value's place, the bytes between as they came.
    const char* written = line.data();
    for (const JsonMember& member : scanner_.Members()) {
      if (!Keyed(member)) continue;
      converted_.clear();
      const std::string_view before(written,
                                    static_cast<std::size_t>(member.value.data() - written));
      switch (Answer(member, before)) {
        case Answered::kLeft:
          continue;
        case Answered::kHeld:
          out_.Append(before);
          out_.Append(converted_);
          break;
        case Answered::kWritten:
          break;
      }
      written = member.value.data() + member.value.size();
    }
    out_.Append(
        std::string_view(written, static_cast<std::size_t>(line.data() + line.size() - written)));
  }

  // Whether the member is one --key names, or any where it names none.
  bool Keyed(const JsonMember& member) const {
    if (settings_.keys.empty()) return true;
    return std::find(settings_.keys.begin(), settings_.keys.end(), member.name) !=
           settings_.keys.end();
  }

  // What became of a member's value.
  enum class Answered {
    kLeft,     // nothing was written: the value stays as it is
    kHeld,     // its answer is in converted_, for its place
    kWritten,  // the bytes before it and its answer (or itself) are written
  };

  // The member's answer, for its value's place, in converted_ (empty
  // before), or written with the bytes `before` it.
  Answered Answer(const JsonMember& member, std::string_view before) {
    const std::string_view text =
        member.isString ? member.value.substr(1, member.value.size() - 2) : member.value;
    if (member.isString && HasEscapes(text)) return Answered::kLeft;
    if (settings_.toValue) return DateAnswer(member, text) ? Answered::kHeld : Answered::kLeft;
    return ValueAnswer(member, text, before);
  }

  // A number, or a string that holds one, as its date.
  Answered ValueAnswer(const JsonMember& member, std::string_view number, std::string_view before) {
    // Unless --key names them, only numbers of a time's digits are times:
    // "status":200 is not.
    if (settings_.keys.empty()) {
      const std::size_t digits = LeadingDigits(number);
      if (digits < settings_.digits.fewest || digits > settings_.digits.most) {
        return Answered::kLeft;
      }
    }
    WholeMoment value =
        member.isString ? ReadWholeMoment(number, settings_) : JsonNumberMoment(number);
    if (value.fault != ValueFault::kNone) {
      if (!settings_.keys.empty()) Refuse(member.value, RefusalOf(value.fault));
      return Answered::kLeft;
    }
    // The date alone, as most runs write it: straight into the output, the
    // bytes before it first, or the value as it was where it has no local
    // time.
    if (!settings_.annotate && !settings_.format) {
      out_.Append(before);
      if (!printer_.QuotedDate(value.moment)) {
        out_.Append(member.value);
        Refuse(member.value, RefusalOf(ValueFault::kNoLocalTime));
      }
      return Answered::kWritten;
    }
    const std::size_t at = converted_.size();
    if (settings_.annotate) {
      if (member.isString) {
        converted_ += '"';
        converted_.append(number);
        converted_ += '[';
      } else {
        converted_.append(number);
        converted_.append(",\"");
        converted_.append(member.name);
        converted_.append("_date\":");
      }
    }
    if (!printer_.JsonDate(value.moment, settings_.annotate && member.isString, converted_)) {
      converted_.resize(at);
      Refuse(member.value, RefusalOf(ValueFault::kNoLocalTime));
      return Answered::kLeft;
    }
    if (settings_.annotate && member.isString) converted_.append("]\"");
    return Answered::kHeld;
  }

  // A string that holds a date, as its value.
  bool DateAnswer(const JsonMember& member, std::string_view date) {
    if (!member.isString) return false;
    const valuetext::DateAnswer answer = ValueOfDate(date, settings_);
    if (!answer.value) {
      // Text that is no date is no time, unless --key names it.
      if (answer.fault != valuetext::DateFault::kNotADate || !settings_.keys.empty()) {
        Refuse(member.value, RefusalOf(answer));
      }
      return false;
    }
    if (settings_.annotate) {
      converted_.append(member.value);
      converted_.append(",\"");
      converted_.append(member.name);
      converted_.append("_value\":");
    }
    printer_.JsonValue({*answer.value, answer.fraction}, converted_);
    return true;
  }

  // A JSON number's moment: its grammar is read already, so only an
  // exponent is left to refuse.
  WholeMoment JsonNumberMoment(std::string_view number) const {
    const bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);
    const std::string_view whole = number.substr(0, LeadingDigits(number));
    std::string_view rest = number.substr(whole.size());
    if (rest.empty()) return MomentOfNumber(negative, whole, std::nullopt, settings_);
    // A point and its digits, and nothing after them: not 1e9, nor 1.5e3.
    if (rest.front() != '.') return {ValueFault::kNotANumber, {}};
    rest.remove_prefix(1);
    if (LeadingDigits(rest) != rest.size()) return {ValueFault::kNotANumber, {}};
    return MomentOfNumber(negative, whole, rest, settings_);
  }

  void Refuse(std::string_view text, const Refusal& why) {
    if (!settings_.strict) return;
    refused_({line_, 0}, text, why);
  }

  // The longest line held to be read whole; a longer one passes as it is.
  static constexpr std::size_t kJsonHold = kMostJsonHeld;

  const Settings& settings_;
  Output& out_;
  Printer printer_;
  const Refused& refused_;
  bool counting_;       // lines are counted: false for an argument
  std::uint64_t line_;  // the line's number, or 0
  bool started_ = false;
  LineEndCarry carry_;    // a CR the last block ended in
  bool passing_ = false;  // in a line too long to hold
  JsonLineScanner scanner_;
  std::string converted_;
};

}  // namespace

std::unique_ptr<Picker> JsonLines(const Settings& settings, Output& out, const Refused& refused,
                                  std::uint64_t firstLine) {
  return std::make_unique<JsonLinesPicker>(settings, out, refused, firstLine);
}

}  // namespace convert
