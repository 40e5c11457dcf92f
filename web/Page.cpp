// The page's window: its controls, made from the layout at build time
// (form_markup.py), bound to the window's behaviour, with the same rules as
// the two desktop windows. The page's own JavaScript (PageLibrary.js,
// PageEvents.js) only reads and writes the elements' texts and marks, and
// passes events in.
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Form.h"
#include "FormLayout.h"
#include "IncomingText.h"
#include "Messages.h"
#include "Platform.h"
#include "Zone.h"

namespace web {

using Char = char;
#define HORVANDE_TEXT(text) text
#include "Unit1Layout.inc"
#undef HORVANDE_TEXT

}  // namespace web

// What the page's JavaScript does for the window (PageLibrary.js).
extern "C" {
void horvande_page_fit_ruler(const char* ruler, const char* field);
char* horvande_page_text(const char* name);  // malloc'd UTF-8
void horvande_page_set_text(const char* name, const char* text);
bool horvande_page_checked(const char* name);
void horvande_page_show(const char* name, bool shown);
void horvande_page_add_live_region(const char* owner);
void horvande_page_mark_entry(const char* name);
void horvande_page_announce(const char* owner, const char* text, const char* language);
char* horvande_page_browser_zone();  // malloc'd UTF-8
void horvande_page_set_zone(const char* text, const char* lang);
}

namespace web {
namespace {

// A page element; the handlers ignore their sender, as the window's do.
struct Element;

class TForm1 final : public window::Form<Element> {
 public:
  TForm1() {
    horvande_page_fit_ruler(std::string(window::kRulerControl).c_str(),
                            Name(window::Field::kValue));
    horvande_page_mark_entry(Name(window::Field::kValue));
    horvande_page_add_live_region(Name(window::kAnnouncedField));
  }

  // Enter converts; the page passes the key's name (KeyboardEvent.key).
  void Edit1KeyDown(Element* /*sender*/, std::string_view key) {
    if (key == "Enter") Button1Click(nullptr);
  }

  // A click on a button, or a change of the switch's mark, on the control
  // of that name.
  void ControlActivated(std::string_view name) {
    for (const auto& control : kControls) {
      if (name != control.name) continue;
      if (control.kind == window::ControlKind::kButton) ButtonClick(control.number, nullptr);
      if (name == window::kSwitchControl) CheckBox1Click(nullptr);
    }
  }

 protected:
  std::string Text(window::Field field) const override {
    char* text = horvande_page_text(Name(field));
    std::string copy(text);
    std::free(text);
    return copy;
  }

  void SetText(window::Field field, const std::string& text) override {
    horvande_page_set_text(Name(field), text.c_str());
  }

  bool Transcribing() const override {
    return horvande_page_checked(std::string(window::kSwitchControl).c_str());
  }

  void ShowControl(std::string_view name, bool shown) override {
    horvande_page_show(std::string(name).c_str(), shown);
  }

  void Announce(const window::Announcement& announcement) override {
    horvande_page_announce(Name(window::kAnnouncedField), announcement.text.c_str(),
                           std::string(announcement.language).c_str());
  }

 private:
  static const char* Name(window::Field field) {
    // The names are literals, so their views end in a NUL.
    return window::FieldControl(field).data();
  }
};

// The zone in use, as the line below the window names it: where it came
// from (?TZ=, or the browser's own zone), and why a ?TZ= was not used; in
// the person's language, as the rest of the page's texts.
std::string ZoneLine() {
  using messages::Text;
  timerules::Platform& platform = timerules::ActivePlatform();
  const timerules::ZoneSettings& zone = timerules::CurrentZoneSettings();
  std::string offset = timerules::UtcOffsetText(zone);
  // TRANSLATORS: the zone line below the page's window. %s is an offset
  // from UTC (UTC+9).
  if (zone.daylight) offset = Text("%s, with the daylight rule", {offset});
  const std::optional<std::string> tz = platform.TzVariable();
  const timerules::ZoneSource source = timerules::ZoneSourceOf(platform, tz);
  if (source == timerules::ZoneSource::kShortForm) {
    // TRANSLATORS: %1$s is the offset as above, %2$s the ?TZ= text.
    return Text("Zone: %1$s (from ?TZ=%2$s)", {offset, *tz});
  }
  if (source == timerules::ZoneSource::kNamedZone) {
    // TRANSLATORS: %1$s is a zone's name (Asia/Tokyo), %2$s the offset.
    return Text("Zone: %1$s, %2$s (from ?TZ=)", {*tz, offset});
  }
  char* named = horvande_page_browser_zone();
  const std::string name = named;
  std::free(named);
  std::string browserZone;
  if (name.empty()) {
    // TRANSLATORS: the browser's zone, where the browser names none: %s is
    // the offset.
    browserZone = Text("the browser's zone (%s)", {offset});
  } else {
    // TRANSLATORS: the browser's zone: %1$s its name (America/New_York), %2$s
    // the offset.
    browserZone = Text("the browser's zone (%1$s, %2$s)", {name, offset});
  }
  // TRANSLATORS: %s is the browser's zone, as above.
  if (source == timerules::ZoneSource::kSystemZone) return Text("Zone: %s", {browserZone});
  // TRANSLATORS: %1$s is the ?TZ= text that gives no zone, %2$s the
  // browser's zone, as above, used instead.
  return Text(
      "?TZ=%1$s cannot be used (give a short form such as JST-9 or EST5EDT, or a zone name "
      "such as Asia/Tokyo): using %2$s",
      {*tz, browserZone});
}

TForm1& Form1() {
  static TForm1 form;
  return form;
}

}  // namespace
}  // namespace web

// The events the page passes in (PageEvents.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void horvande_page_key_down(const char* key) {
  web::Form1().Edit1KeyDown(nullptr, key);
}

EMSCRIPTEN_KEEPALIVE void horvande_page_control(const char* name) {
  web::Form1().ControlActivated(name);
}

// What a person's insertion into the value field puts there in place of
// `replaced`: `incoming` typed (or committed by an input method) or pasted
// (or dropped), then as much of it as the typing limit leaves room for.
EMSCRIPTEN_KEEPALIVE const char* horvande_page_insertion(bool pasted, const char* incoming,
                                                         const char* field, const char* replaced) {
  static std::string fits;
  const std::string entered = pasted ? window::PastedText(incoming) : window::TypedText(incoming);
  fits = window::InsertionThatFits(entered, field, replaced);
  return fits.c_str();
}

// The window's zone, which the many-values part hands to its run as it is,
// so that both convert alike: seconds west of UTC, and whether the daylight
// rule applies.
EMSCRIPTEN_KEEPALIVE int horvande_page_zone_offset() {
  return timerules::CurrentZoneSettings().offset;
}
EMSCRIPTEN_KEEPALIVE bool horvande_page_zone_daylight() {
  return timerules::CurrentZoneSettings().daylight;
}

}  // extern "C"

int main() {
  // As on the desktops: the language and the zone first, then the window.
  messages::UsePersonsLanguage();
  timerules::LoadZoneSettings();
  web::Form1();
  horvande_page_set_zone(web::ZoneLine().c_str(), std::string(messages::Language()).c_str());
  return 0;
}
