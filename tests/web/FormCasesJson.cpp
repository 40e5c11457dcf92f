// Writes the window's worked examples (FormCases.h) as one JSON object.
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "Controls.h"
#include "FormCases.h"

namespace {

using namespace window::cases;

// Escapes what JSON forbids inside a string: the quote, the backslash and codes below 0x20. Other
// bytes pass unchanged, so the text has to be UTF-8 for the output to be valid.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// "name": [ row, row … ], each row from `write`.
template <typename Rows, typename Write>
void List(const char* name, const Rows& rows, Write write, bool last = false) {
  // The name goes out unescaped, so it must hold no quote or backslash. With no rows the result is
  // still a valid, empty array.
  std::printf("  \"%s\": [\n", name);
  for (auto it = std::begin(rows); it != std::end(rows); ++it) {
    // JSON allows no comma after the last row, hence the look one ahead, which needs iterators
    // that can be copied and reused. The string from write lives until printf returns, so its
    // c_str() stays valid.
    std::printf("    %s%s\n", write(*it).c_str(), std::next(it) == std::end(rows) ? "" : ",");
  }
  // last must be true for the final list of the object alone; a list added after that one has to
  // take over the flag.
  std::printf("  ]%s\n", last ? "" : ",");
}

}  // namespace

int main() {
  std::printf("{\n");
  std::printf(
      "  \"controls\": {\"value\": %s, \"dateTime\": %s, \"transcribed\": %s, "
      "\"ruler\": %s, \"switch\": %s},\n",
      Quoted(window::FieldControl(window::Field::kValue)).c_str(),
      Quoted(window::FieldControl(window::Field::kDateTime)).c_str(),
      Quoted(window::FieldControl(window::Field::kTranscribed)).c_str(),
      Quoted(window::kRulerControl).c_str(), Quoted(window::kSwitchControl).c_str());
  const auto& c = kFixedClock;
  // There are no keys here, so the position carries the meaning: year, month, day, hour, minute,
  // second.
  std::printf("  \"clock\": [%d, %d, %d, %d, %d, %d],\n", c.year, c.month, c.day, c.hour, c.minute,
              c.second);
  List("convert", kConvertCases, [](const ConvertCase& c) {
    return "{\"zone\": " + Quoted(c.zone) + ", \"typed\": " + Quoted(c.typed) +
           ", \"shown\": " + Quoted(c.shown) + ", \"note\": " + Quoted(c.note) + "}";
  });
  List("commands", kCommandCases, [](const CommandCase& c) {
    return "{\"zone\": " + Quoted(c.zone) + ", \"start\": " + Quoted(c.start) +
           ", \"button\": " + std::to_string(c.button) + ", \"value\": " + Quoted(c.value) +
           ", \"shown\": " + Quoted(c.shown) + ", \"note\": " + Quoted(c.note) + "}";
  });
  List("refused", kRefusedBackSteps, [](const RefusedStep& c) {
    return "{\"start\": " + Quoted(c.start) + ", \"button\": " + std::to_string(c.button) +
           ", \"note\": " + Quoted(c.note) + "}";
  });
  List("transcribe", kTranscribeCases, [](const TranscribeCase& c) {
    return "{\"typed\": " + Quoted(c.typed) + ", \"shown\": " + Quoted(c.shown) +
           ", \"transcribed\": " + Quoted(c.transcribed) + ", \"note\": " + Quoted(c.note) + "}";
  });
  List("spoken", kSpokenWalk, [](const SpokenStep& c) {
    return "{\"note\": " + Quoted(c.note) + ", \"entered\": " + Quoted(c.entered) +
           ", \"button\": " + std::to_string(c.button) + ", \"said\": " + Quoted(c.said) +
           ", \"saidInJapanese\": " + Quoted(c.saidInJapanese) + "}";
  });
  List("incoming", kIncomingCases, [](const IncomingCase& c) {
    // The explicit std::string is needed: the literal and the chosen "true" or "false" are both
    // char pointers, which + cannot join.
    return std::string("{\"pasted\": ") + (c.pasted ? "true" : "false") +
           ", \"text\": " + Quoted(c.text) + ", \"field\": " + Quoted(c.field) +
           ", \"shown\": " + Quoted(c.shown) + ", \"note\": " + Quoted(c.note) + "}";
  });
  List("layout", kDesignedLayout, [](const DesignedControl& c) {
    return "{\"name\": " + Quoted(c.name) + ", \"x\": " + std::to_string(c.x) +
           ", \"y\": " + std::to_string(c.y) + ", \"width\": " + std::to_string(c.width) +
           ", \"height\": " + std::to_string(c.height) + ", \"caption\": " + Quoted(c.caption) +
           "}";
  });
  List("accessible", kAccessibleTexts, [](const AccessibleCase& c) {
    return "{\"control\": " + Quoted(c.control) + ", \"name\": " + Quoted(c.name) +
           ", \"description\": " + Quoted(c.description) + "}";
  });
  // Tab orders are plain lists of names, so their rows become JSON strings, not objects.
  const auto name = [](std::string_view n) { return Quoted(n); };
  List("tabOrder", kTabOrder, name);
  List("tabOrderWhileTranscribing", kTabOrderWhileTranscribing, name, true);
  std::printf("}\n");
  return 0;
}
