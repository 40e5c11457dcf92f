// Lines of JSON (--json), converted the plain way: each line checked
// against JSON's grammar by recursive descent, its members listed, and
// each rule written out as it is said. The real picker, which scans a line
// without recursing and writes as it goes, is checked against it.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "DateFormat.h"
#include "ReferencePick.h"
#include "Settings.h"
#include "Zone.h"

namespace convert::testing {

struct RefJsonMember {
  std::string name;   // between its quotes, as written
  std::string value;  // the number, or the string with its quotes
  bool isString = false;
  std::size_t at = 0;  // where the value stands in the line
};

// One line's JSON text, read by RFC 8259's grammar: blanks (space, tab)
// around values, members listed in order where their values are numbers
// or strings.
class RefJsonReader {
 public:
  explicit RefJsonReader(const std::string& line) : s_(line) {}

  // Whether the whole line is one JSON text.
  bool Read() {
    Blanks();
    if (!Value(nullptr)) return false;
    Blanks();
    return at_ == s_.size();
  }
  const std::vector<RefJsonMember>& Members() const { return members_; }

 private:
  void Blanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t')) ++at_;
  }
  bool Is(char c) const { return at_ < s_.size() && s_[at_] == c; }
  bool Word(const char* word) {
    const std::string w(word);
    if (s_.compare(at_, w.size(), w) != 0) return false;
    at_ += w.size();
    return true;
  }
  bool Digits() {
    const std::size_t start = at_;
    while (at_ < s_.size() && RefDigit(s_[at_])) ++at_;
    return at_ > start;
  }
  bool Number() {
    if (Is('-')) ++at_;
    if (Is('0')) {
      ++at_;
    } else if (!Digits()) {
      return false;
    }
    if (Is('.')) {
      ++at_;
      if (!Digits()) return false;
    }
    if (Is('e') || Is('E')) {
      ++at_;
      if (Is('+') || Is('-')) ++at_;
      if (!Digits()) return false;
    }
    return true;
  }
  bool String() {
    if (!Is('"')) return false;
    ++at_;
    while (at_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (at_ >= s_.size()) return false;
        const char escaped = s_[at_++];
        if (escaped == 'u') {
          for (int k = 0; k < 4; ++k, ++at_) {
            if (at_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[at_])))
              return false;
          }
        } else if (std::string("\"\\/bfnrt").find(escaped) == std::string::npos) {
          return false;
        }
        continue;
      }
      ++at_;
    }
    return false;
  }
  // A value; `name` is the member's whose value it is, if any.
  bool Value(const std::string* name) {
    const std::size_t start = at_;
    if (Is('{')) return Object();
    if (Is('[')) return Array();
    if (Is('"') || Is('-') || (at_ < s_.size() && RefDigit(s_[at_]))) {
      const bool isString = Is('"');
      if (!(isString ? String() : Number())) return false;
      if (name != nullptr)
        members_.push_back({*name, s_.substr(start, at_ - start), isString, start});
      return true;
    }
    return Word("true") || Word("false") || Word("null");
  }
  bool Object() {
    ++at_;
    Blanks();
    if (Is('}')) return ++at_, true;
    for (;;) {
      const std::size_t nameAt = at_;
      if (!String()) return false;
      const std::string name = s_.substr(nameAt + 1, at_ - nameAt - 2);
      Blanks();
      if (!Is(':')) return false;
      ++at_;
      Blanks();
      if (!Value(&name)) return false;
      Blanks();
      if (Is('}')) return ++at_, true;
      if (!Is(',')) return false;
      ++at_;
      Blanks();
    }
  }
  bool Array() {
    ++at_;
    Blanks();
    if (Is(']')) return ++at_, true;
    for (;;) {
      if (!Value(nullptr)) return false;
      Blanks();
      if (Is(']')) return ++at_, true;
      if (!Is(',')) return false;
      ++at_;
      Blanks();
    }
  }

  const std::string& s_;
  std::size_t at_ = 0;
  std::vector<RefJsonMember> members_;
};

// `text` as the contents of a JSON string: quotes, backslashes and control
// characters escaped.
inline std::string RefJsonEscaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      escaped += '\\';
      escaped += c;
    } else if (byte < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The moment a JSON number, or a string's contents with blanks around
// them, stands for (a JSON number has no plus sign, and one with an
// exponent stands for none).
inline std::optional<RefMoment> RefJsonMomentOf(std::string number, const Settings& settings,
                                                bool isString) {
  if (isString) {
    const std::size_t first = number.find_first_not_of(" \t");
    const std::size_t last = number.find_last_not_of(" \t");
    number = first == std::string::npos ? "" : number.substr(first, last - first + 1);
  }
  return RefNumberMoment(number, settings);
}

// The digits a number begins with, after a minus sign.
inline std::size_t RefLeadingDigits(const std::string& number) {
  std::size_t at = !number.empty() && number[0] == '-' ? 1 : 0;
  const std::size_t start = at;
  while (at < number.size() && RefDigit(number[at])) ++at;
  return at - start;
}

// A member's answer in place of its value, or nothing; `refused` where
// --strict names it.
inline std::optional<std::string> RefJsonAnswer(const RefJsonMember& member,
                                                const Settings& settings, const std::string& form,
                                                bool& refused) {
  const bool keyed = !settings.keys.empty();
  const std::string contents =
      member.isString ? member.value.substr(1, member.value.size() - 2) : member.value;
  if (member.isString && contents.find('\\') != std::string::npos) return std::nullopt;
  if (settings.toValue) {
    if (!member.isString) return std::nullopt;
    const valuetext::DateAnswer date =
        settings.format ? valuetext::ValueOfFormattedText(*settings.format, contents,
                                                          timerules::CurrentZoneSettings())
                        : valuetext::ValueOfDateText(contents, timerules::CurrentZoneSettings());
    if (!date.value) {
      refused = keyed || date.fault != valuetext::DateFault::kNotADate;
      return std::nullopt;
    }
    const std::string fraction = RefFractionDigits(date.fraction);
    const std::string number =
        RefNumber(*date.value, fraction, RefAnswerUnitDigits(settings, fraction));
    if (!settings.annotate) return number;
    return member.value + ",\"" + member.name + "_value\":" + number;
  }
  // Unless members are named, only numbers of a time's digits are times.
  if (!keyed) {
    const std::size_t digits = RefLeadingDigits(contents);
    if (digits < settings.digits.fewest || digits > settings.digits.most) return std::nullopt;
  }
  const std::optional<RefMoment> moment = RefJsonMomentOf(contents, settings, member.isString);
  if (!moment) {
    refused = keyed;
    return std::nullopt;
  }
  const std::string date = RefDateIn(settings, *moment, form);
  if (date == "(null)") {
    refused = true;
    return std::nullopt;
  }
  if (!settings.annotate) return "\"" + RefJsonEscaped(date) + "\"";
  if (member.isString) return "\"" + contents + "[" + RefJsonEscaped(date) + "]\"";
  return contents + ",\"" + member.name + "_date\":\"" + RefJsonEscaped(date) + "\"";
}

inline ReferencePicked ReferenceJsonLines(std::string text, const Settings& settings,
                                          const std::string& form = "") {
  ReferencePicked result;
  result.out = RefTakeByteOrderMark(text);
  std::uint64_t number = 0;
  for (const RefLine& line : RefLinesWithEnds(text)) {
    ++number;
    const bool blank = line.text.find_first_not_of(" \t") == std::string::npos;
    RefJsonReader reader(line.text);
    if (blank || !reader.Read()) {
      result.out += line.text + line.end;
      if (!blank && settings.strict) result.refused.push_back({number, 0});
      continue;
    }
    // Each member's value replaced in its place, or kept.
    std::string converted;
    std::size_t from = 0;
    for (const RefJsonMember& member : reader.Members()) {
      converted += line.text.substr(from, member.at - from);
      from = member.at + member.value.size();
      const bool named =
          settings.keys.empty() ||
          std::find(settings.keys.begin(), settings.keys.end(), member.name) != settings.keys.end();
      bool refused = false;
      const std::optional<std::string> answer =
          named ? RefJsonAnswer(member, settings, form, refused) : std::nullopt;
      converted += answer.value_or(member.value);
      if (refused && settings.strict) result.refused.push_back({number, 0});
    }
    result.out += converted + line.text.substr(from) + line.end;
  }
  return result;
}

}  // namespace convert::testing
