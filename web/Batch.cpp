// The page's many-values part, in its worker: horvande-convert's own run,
// on the file or text the person gave, with a tally for the summary. The
// worker's JavaScript (BatchWorker.js) hands it the file a batch at a time
// as the page reads it, and takes what is written; every rule is the
// command line's.
#include <emscripten.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ArgumentList.h"
#include "ConvertTool.h"
#include "JsonText.h"
#include "Messages.h"
#include "MomentDate.h"
#include "Streams.h"
#include "ValueTally.h"
#include "ValueText.h"
#include "Zone.h"

// What the worker's JavaScript does for the run (BatchWorker.js).
extern "C" {
// Takes `size` bytes of the result, or of the messages (`told`).
void horvande_batch_write(const char* bytes, int size, bool told);
// Lines read so far, for the progress bar.
void horvande_batch_progress(double lines);
// The run is over; `summary` is what it did, as JSON.
void horvande_batch_done(const char* summary);
}

namespace web {
namespace {

using convert::JsonText;

// The run's tally, which tells the page how many lines have been read, as
// decoded (a UTF-16 file's lines are its characters' lines), for the
// progress bar.
class PageTally final : public convert::ValueTally {
 public:
  void LinesRead(std::uint64_t lines) override {
    ValueTally::LinesRead(lines);
    horvande_batch_progress(static_cast<double>(lines));
  }
};

// What the run writes, handed to the worker's JavaScript as it is written,
// which gathers it into the pieces that cross to the page (BatchWorker.js):
// there it is copied once, out of the module's memory, where gathered here
// first it would be copied twice.
class PageSink final : public convert::Sink {
 public:
  explicit PageSink(bool told) : told_(told) {}
  int Write(std::string_view bytes) override {
    horvande_batch_write(bytes.data(), static_cast<int>(bytes.size()), told_);
    return 0;
  }

 private:
  bool told_;
};

// The date of `moment` in `zone`, as the date field shows it, with its
// fraction after the seconds where it has one.
std::string DateOf(const valuetext::Moment& moment, const timerules::ZoneSettings& zone) {
  char text[valuetext::kLineCapacity];
  const std::span<char, valuetext::kLineCapacity> line(text);
  std::size_t size = valuetext::WriteMomentDateLine(moment, valuetext::DateForm::kTool, zone, line);
  if (size == 0) size = valuetext::WriteNoLocalTimeLine(line);
  return std::string(text, size - 1);  // without its line feed
}

// The timeline's period, as the page's texts name it (BatchTexts.cpp).
const char* PeriodName(convert::TimelineUnit unit) {
  switch (unit) {
    case convert::TimelineUnit::kHour:
      return "Hour";
    case convert::TimelineUnit::kDay:
      return "Day";
    case convert::TimelineUnit::kMonth:
      return "Month";
    case convert::TimelineUnit::kYear:
      break;
  }
  return "Year";
}

// The summary the page shows when the run is over, as JSON, its dates in
// the run's zone.
std::string Summary(int status, const convert::ValueTally& tally,
                    const timerules::ZoneSettings& zone,
                    const std::optional<convert::UsageError>& usage) {
  std::string json = "{\"status\":" + std::to_string(status);
  // Options the run refused: the message in the person's language, and the
  // option at fault, for the page to show at its control.
  if (usage) {
    json += ",\"usage\":{\"option\":" + JsonText(usage->option) +
            ",\"message\":" + JsonText(usage->message) + "}";
  }
  json += ",\"lines\":" + std::to_string(tally.LinesCount());
  json += ",\"converted\":" + std::to_string(tally.ConvertedCount());
  json += ",\"left\":" + std::to_string(tally.LeftCount());
  json += ",\"firstLeft\":[";
  for (std::size_t i = 0; i < tally.FirstLeft().size(); ++i) {
    json += (i ? "," : "") + JsonText(tally.FirstLeft()[i]);
  }
  json += "]";
  if (tally.Refused()) json += ",\"refused\":" + JsonText(*tally.Refused());
  if (tally.Earliest() && tally.Latest()) {
    json += ",\"earliest\":" + JsonText(DateOf(*tally.Earliest(), zone));
    json += ",\"latest\":" + JsonText(DateOf(*tally.Latest(), zone));
  }
  const convert::Timeline timeline = tally.MakeTimeline(zone);
  json += ",\"bins\":[";
  for (std::size_t i = 0; i < timeline.bins.size(); ++i) {
    json += (i ? ",[" : "[") + JsonText(timeline.bins[i].label) + "," +
            std::to_string(timeline.bins[i].count) + "]";
  }
  json += "]";
  if (!timeline.bins.empty()) {
    json += ",\"busiest\":" + std::to_string(timeline.busiest);
    json += ",\"period\":" + JsonText(PeriodName(timeline.unit));
  }
  return json + "}";
}

// The run under way: its options' text, which the run's words point into,
// and where it writes.
struct BatchRun {
  std::string arguments;
  std::vector<std::string_view> words;
  PageSink out{false};
  PageSink err{true};
  PageTally tally;
  std::unique_ptr<convert::PushedRun> run;
};

// The one run, between the worker's calls.
std::unique_ptr<BatchRun>& Current() {
  static std::unique_ptr<BatchRun> run;
  return run;
}

// Ends the run, with `readError` where the browser could not read the input,
// and hands on its summary.
void EndBatchRun(int readError) {
  const std::unique_ptr<BatchRun> ended = std::move(Current());
  const int status = ended->run->Finish(readError);
  horvande_batch_done(
      Summary(status, ended->tally, ended->run->Zone(), ended->run->UsageRefusal()).c_str());
}

}  // namespace
}  // namespace web

extern "C" {

// Starts horvande-convert with `arguments` (one a line) on the input the
// page will hand over, its messages calling it `name` (the file's), or the
// text where it is empty, in the window's zone, which the page hands over
// as it is: `zoneOffset` seconds west of UTC, with the daylight rule or
// not. Returns whether it wants the input; where not (options it refuses),
// it has ended, and handed on its summary.
EMSCRIPTEN_KEEPALIVE bool horvande_batch_start(const char* arguments, const char* name,
                                               int zoneOffset, bool zoneDaylight) {
  messages::UsePersonsLanguage();
  // Messages name the chosen file, or the text typed or pasted.
  std::string inName = name;
  if (inName.empty()) {
    // TRANSLATORS: what the page's messages call the text pasted or typed
    // into it: "the text, line 2: …".
    inName = messages::Text("the text");
  }
  std::unique_ptr<web::BatchRun>& current = web::Current();
  current = std::make_unique<web::BatchRun>();
  current->arguments = arguments;
  current->words = web::ArgumentList(current->arguments);
  current->run = std::make_unique<convert::PushedRun>(
      current->words, inName, current->out, current->err, current->tally,
      timerules::ZoneSettings{.offset = zoneOffset, .daylight = zoneDaylight});
  if (current->run->Wants()) return true;
  web::EndBatchRun(0);
  return false;
}

// The input's next `size` bytes. Returns whether the run wants more: not
// once its output has failed.
EMSCRIPTEN_KEEPALIVE bool horvande_batch_feed(const char* bytes, int size) {
  const std::unique_ptr<web::BatchRun>& current = web::Current();
  if (!current) return false;
  current->run->Feed(std::string_view(bytes, static_cast<std::size_t>(size)));
  return current->run->Wants();
}

// The input's end, or, with `failed`, the browser could not read on.
EMSCRIPTEN_KEEPALIVE void horvande_batch_end(bool failed) {
  if (web::Current()) web::EndBatchRun(failed ? EIO : 0);
}

}  // extern "C"
