#include "ConvertTool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Calendar.h"
#include "Clock.h"
#include "DateText.h"
#include "ValueText.h"
#include "Zone.h"

namespace convert {
namespace {

constexpr std::string_view kProgram = "horvande-convert";
constexpr std::string_view kUsage =
    "Usage: horvande-convert [--tz TEXT] [VALUE...]\n"
    "  or:  horvande-convert [--tz TEXT] --to-value [DATE...]\n"
    "Print the local date and time of each VALUE, a signed 32-bit count of\n"
    "seconds since 1970-01-01 00:00:00 UTC, as the Horvande window shows it.\n"
    "With no VALUE, or with -, read one value a line from standard input and\n"
    "print VALUE<TAB>DATE for each line, VALUE as the value reads.\n"
    "\n"
    "  --to-value  print the value of each DATE instead, given as\n"
    "              \"YYYY-MM-DD hh:mm:ss\" (or with T for the space) or as\n"
    "              \"Sun Sep 09 10:46:40 2001\"; with no DATE, or with -, read\n"
    "              one a line from standard input\n"
    "  --tz TEXT   use TEXT as the TZ variable for this run\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "A value reads as the window reads it: text that is no number reads as 0,\n"
    "numbers beyond the 32-bit range as the nearest bound. A value with no\n"
    "local time prints as (null).\n"
    "Exit status: 0 if all went well, 1 if a DATE could not be read or had no\n"
    "value, or on a read or write error, 2 on a usage error.\n";

// Where the filter reads and writes, in large blocks.
constexpr std::size_t kBlock = std::size_t{1} << 20;
// Longer lines are no date and time; their end is read past unkept.
constexpr std::size_t kLongestDateLine = 256;

void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void SetTzVariable(const std::string& text) {
#ifdef _WIN32
  _putenv_s("TZ", text.c_str());
#else
  setenv("TZ", text.c_str(), 1);
#endif
}

// Output gathered into one block, written when full.
class Output {
 public:
  explicit Output(std::FILE* stream) : stream_(stream), block_(kBlock + kRoom) {}
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for one line of any kind.
  char* Reserve() {
    if (used_ > kBlock) Flush();
    return block_.data() + used_;
  }
  void Commit(char* end) { used_ = static_cast<std::size_t>(end - block_.data()); }
  void Flush() {
    if (used_ > 0) std::fwrite(block_.data(), 1, used_, stream_);
    used_ = 0;
  }

  static constexpr std::size_t kRoom = 2 * valuetext::kLineCapacity;

 private:
  std::FILE* stream_;
  std::vector<char> block_;
  std::size_t used_ = 0;
};

// VALUE<TAB>DATE and a line feed, at `at`; returns the end.
char* WriteValueLine(char* at, std::int32_t value) {
  at = valuetext::WriteValueTo(at, value);
  *at++ = '\t';
  return at + valuetext::WriteDateTimeFieldLine(
                  value, std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
}

// Text made on one thread and written on another. It grows without
// filling its new room, and keeps its room for the next block.
class alignas(64) TextBuffer {
 public:
  void Clear() { size_ = 0; }
  // Room for one more line of any kind at End().
  char* Room() {
    if (capacity_ - size_ < Output::kRoom) Grow();
    return data_.get() + size_;
  }
  void Append(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  std::string_view Text() const { return {data_.get(), size_}; }

 private:
  void Grow() {
    const std::size_t capacity = std::max(2 * capacity_, std::size_t{1} << 16);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

// Converts `lines`, whole lines each ending in a line feed, into `out`.
void ConvertWholeLines(std::string_view lines, TextBuffer& out) {
  const char* at = lines.data();
  const char* const stop = at + lines.size();
  while (at < stop) {
    // Lines are short: a plain loop beats a call to memchr for each.
    const char* feed = std::find(at, stop, '\n');
    const std::int32_t value =
        valuetext::ReadValue(std::string_view(at, static_cast<std::size_t>(feed - at)));
    out.Append(WriteValueLine(out.Room(), value));
    at = feed + 1;
  }
}

// Calls `line` with each line's pieces of `in`, then `end` at each line's
// end. A last line without a line feed still counts; no line follows it.
template <typename Piece, typename End>
bool ForEachLine(std::FILE* in, Piece piece, End end) {
  std::vector<char> block(kBlock);
  bool open = false;  // a line has begun and not ended
  for (;;) {
    const std::size_t size = std::fread(block.data(), 1, block.size(), in);
    if (size == 0) break;
    const char* at = block.data();
    const char* const stop = at + size;
    while (at < stop) {
      const auto* feed =
          static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(stop - at)));
      const char* lineEnd = feed != nullptr ? feed : stop;
      piece(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
      open = true;
      if (feed == nullptr) break;
      end();
      open = false;
      at = feed + 1;
    }
  }
  if (open) end();
  return std::ferror(in) == 0;
}

// The forward filter: each line read as the value field reads it. Each
// block read is converted in pieces by two threads at once, and written
// out on a third while the next block is converted. A line
// that runs over from one block into the next is read on in pieces, so
// lines of any length take no more memory.
class LineFilter {
 public:
  explicit LineFilter(std::FILE* out) : out_(out), block_(new char[kBlock]) {}
  ~LineFilter() { WaitForWriter(); }
  LineFilter(const LineFilter&) = delete;
  LineFilter& operator=(const LineFilter&) = delete;

  bool Run(std::FILE* in) {
    for (;;) {
      const std::size_t size = std::fread(block_.get(), 1, kBlock, in);
      if (size == 0) break;
      ConvertBlock(std::string_view(block_.get(), size));
    }
    // A last line without a line feed still counts; no line follows it.
    if (hasOpenLine_) {
      Converted& output = NextOutput();
      EndOpenLine(output.head);
      WriteBehind(output);
    }
    WaitForWriter();
    return std::ferror(in) == 0;
  }

 private:
  // A block's whole lines go in this many pieces to the two threads, which
  // each take the next piece left: when one is held up (by the writer, say),
  // the other does more, and neither waits long for the other at the end.
  static constexpr std::size_t kPieces = 8;

  struct Converted {
    TextBuffer head;  // the line that ran over from the block before
    std::array<TextBuffer, kPieces> pieces;
  };

  void ConvertBlock(std::string_view text) {
    const std::size_t firstFeed = text.find('\n');
    if (firstFeed == std::string_view::npos) {
      ContinueOpenLine(text);
      return;
    }
    Converted& output = NextOutput();
    ContinueOpenLine(text.substr(0, firstFeed));
    EndOpenLine(output.head);
    const std::size_t lastFeed = text.rfind('\n');
    const std::string_view whole = text.substr(firstFeed + 1, lastFeed - firstFeed);
    // Below this, a second thread costs more than it saves.
    constexpr std::size_t kWorthSharing = std::size_t{64} << 10;
    if (whole.size() < kWorthSharing) {
      ConvertWholeLines(whole, output.pieces[0]);
    } else {
      // Cut at line feeds near each eighth.
      std::array<std::string_view, kPieces> pieces;
      std::size_t start = 0;
      for (std::size_t k = 0; k < kPieces; ++k) {
        std::size_t end = whole.size();
        if (k + 1 < kPieces) {
          const std::size_t near = std::max(start, whole.size() * (k + 1) / kPieces);
          end = whole.find('\n', near) + 1;  // whole ends in a line feed
        }
        pieces[k] = whole.substr(start, end - start);
        start = end;
      }
      std::atomic<std::size_t> taken{0};
      const auto work = [&] {
        for (std::size_t k; (k = taken.fetch_add(1)) < kPieces;) {
          ConvertWholeLines(pieces[k], output.pieces[k]);
        }
      };
      std::thread other(work);
      work();
      other.join();
    }
    WriteBehind(output);
    if (lastFeed + 1 < text.size()) ContinueOpenLine(text.substr(lastFeed + 1));
  }

  // Two blocks of output take turns: one is written while the other fills.
  // WriteBehind has waited for the writer of the one handed out here.
  Converted& NextOutput() {
    Converted& output = outputs_[next_];
    next_ = 1 - next_;
    output.head.Clear();
    for (TextBuffer& piece : output.pieces) piece.Clear();
    return output;
  }

  void ContinueOpenLine(std::string_view piece) {
    if (readingOpenLine_) readingOpenLine_ = openLine_.Feed(piece);
    hasOpenLine_ = true;
  }

  void EndOpenLine(TextBuffer& out) {
    out.Append(WriteValueLine(out.Room(), openLine_.Value()));
    openLine_ = valuetext::ValueReader();
    hasOpenLine_ = false;
    readingOpenLine_ = true;
  }

  // Writes `output` on the writer thread, once the one before is written.
  void WriteBehind(const Converted& output) {
    WaitForWriter();
    writer_ = std::thread([this, &output] {
      const auto write = [this](const TextBuffer& part) {
        // A part never written to has no storage at all.
        if (!part.Text().empty()) std::fwrite(part.Text().data(), 1, part.Text().size(), out_);
      };
      write(output.head);
      for (const TextBuffer& piece : output.pieces) write(piece);
    });
  }

  void WaitForWriter() {
    if (writer_.joinable()) writer_.join();
  }

  std::FILE* out_;
  std::unique_ptr<char[]> block_;
  Converted outputs_[2];
  int next_ = 0;
  std::thread writer_;
  valuetext::ValueReader openLine_;
  bool hasOpenLine_ = false;
  bool readingOpenLine_ = true;
};

class Program {
 public:
  Program(std::FILE* in, std::FILE* out, std::FILE* err) : in_(in), out_(out), err_(err) {}

  int Run(std::span<const std::string_view> arguments) {
    std::vector<std::string_view> operands;
    bool toValue = false;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string_view argument = arguments[i];
      if (optionsEnd || !argument.starts_with("--")) {
        operands.push_back(argument);
      } else if (argument == "--") {
        optionsEnd = true;
      } else if (argument == "--help") {
        Print(out_, kUsage);
        return kSuccess;
      } else if (argument == "--version") {
        Print(out_, std::string(kProgram) + " " + HORVANDE_VERSION + "\n");
        return kSuccess;
      } else if (argument == "--to-value") {
        toValue = true;
      } else if (argument.starts_with("--tz=")) {
        SetTzVariable(std::string(argument.substr(5)));
      } else if (argument == "--tz" && i + 1 < arguments.size()) {
        SetTzVariable(std::string(arguments[++i]));
      } else {
        const std::string what = argument == "--tz"
                                     ? "option '--tz' needs a TEXT"
                                     : "unknown option '" + std::string(argument) + "'";
        Print(err_, std::string(kProgram) + ": " + what + "\n");
        Print(err_, "Try 'horvande-convert --help' for more information.\n");
        return kUsageError;
      }
    }
    // The zone, as the window's start-up reads it, TZ as --tz left it.
    timerules::LoadZoneSettings();
    if (operands.empty()) operands.push_back("-");

    int status = kSuccess;
    Output output(out_);
    for (const std::string_view operand : operands) {
      const bool ok = toValue ? DateToValue(operand, output) : ValueToDate(operand, output);
      if (!ok) status = kSomeInputFailed;
    }
    output.Flush();
    if (std::fflush(out_) != 0 || std::ferror(out_) != 0) {
      Print(err_, std::string(kProgram) + ": write error\n");
      return kSomeInputFailed;
    }
    return status;
  }

 private:
  bool ValueToDate(std::string_view operand, Output& output) {
    if (operand == "-") {
      output.Flush();  // what came before stands before the filter's lines
      if (LineFilter(out_).Run(in_)) return true;
      Print(err_, std::string(kProgram) + ": read error on standard input\n");
      return false;
    }
    const std::int32_t value = valuetext::ReadValue(operand);
    char* at = output.Reserve();
    at += valuetext::WriteDateTimeFieldLine(
        value, std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
    output.Commit(at);
    return true;
  }

  bool DateToValue(std::string_view operand, Output& output) {
    if (operand != "-") return OneDateToValue(operand, output);
    std::string line;
    bool allRead = true;
    const bool readOk = ForEachLine(
        in_,
        [&](std::string_view piece) {
          line.append(
              piece.substr(0, kLongestDateLine + 1 - std::min(line.size(), kLongestDateLine + 1)));
        },
        [&] {
          if (!OneDateToValue(line, output)) allRead = false;
          line.clear();
        });
    if (!readOk) Print(err_, std::string(kProgram) + ": read error on standard input\n");
    return allRead && readOk;
  }

  bool OneDateToValue(std::string_view text, Output& output) {
    std::string why;
    const std::optional<timerules::ClockReading> reading = valuetext::ReadDateText(text, &why);
    std::optional<std::int32_t> value;
    if (reading) {
      value = timerules::ValueOfLocalReading(*reading, timerules::CurrentZoneSettings());
      if (!value) why = ReasonForNoValue(*reading);
    }
    if (!value) {
      output.Flush();  // the error stands after the lines before it
      Print(err_, std::string(kProgram) + ": '" + std::string(text.substr(0, kLongestDateLine)) +
                      "': " + why + "\n");
      return false;
    }
    char* at = output.Reserve();
    at = valuetext::WriteValueTo(at, *value);
    *at++ = '\n';
    output.Commit(at);
    return true;
  }

  static std::string ReasonForNoValue(const timerules::ClockReading& reading) {
    if (!timerules::IsCalendarReading(reading)) return "no such date and time";
    if (reading.year < timerules::kEpochYear) return "before 1970-01-01 00:00:00";
    return "outside the range of a 32-bit value in this zone";
  }

  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace

int Run(std::span<const std::string_view> arguments, std::FILE* in, std::FILE* out,
        std::FILE* err) {
  return Program(in, out, err).Run(arguments);
}

}  // namespace convert
