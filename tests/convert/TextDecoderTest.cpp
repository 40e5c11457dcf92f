// Streams from Windows editors and PowerShell: UTF-16 with its mark read as
// the text it is, in every mode and however the reads cut it; without its
// mark, refused by name rather than read as a line of zeros per byte pair.
#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ConvertTool.h"
#include "MemoryStreams.h"
#include "TextDecoder.h"

namespace convert {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// `text` (ASCII, or \u escapes in UTF-8) as UTF-16 in either byte order.
std::string Utf16(std::u16string_view text, bool little, bool mark = true) {
  std::string out;
  const auto unit = [&](char16_t u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xff);
    out += little ? low : high;
    out += little ? high : low;
  };
  if (mark) unit(u'\ufeff');
  for (const char16_t u : text) unit(u);
  return out;
}

// The text `decoder` gives of `bytes`, fed `piece` bytes at a time.
std::string DecodeAll(TextDecoder& decoder, std::string_view bytes, std::size_t piece) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    out.append(decoder.Feed(bytes.substr(at, piece)));
  }
  out.append(decoder.Finish());
  return out;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunOn(std::vector<std::string_view> arguments, const std::string& input,
              std::vector<std::size_t> reads = {}) {
  MemorySource in(input, std::move(reads));
  MemorySink out;
  MemorySink err;
  const int status = convert::Run(arguments, in, out, err);
  return {status, out.text, err.text};
}

TEST(TextDecoder, Utf16WithItsMarkConvertsInEveryMode) {
  const std::u16string kValues = u"1000000000\r\n2000000000\r\n";
  const std::u16string kDates = u"2001-09-09 10:46:40\r\nSun Sep 09 10:46:40 2001\r\n";
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "little-endian" : "big-endian");
    // Reads of one, two and three bytes cut the mark, the characters and
    // the line ends everywhere.
    for (const std::size_t read :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{0}}) {
      SCOPED_TRACE(read);
      const std::vector<std::size_t> reads =
          read == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{read};
      const Outcome values = RunOn({"--tz", "JST-9"}, Utf16(kValues, little), reads);
      EXPECT_EQ(values.status, 0) << values.err;
      EXPECT_EQ(values.out,
                "1000000000\tSun Sep 09 10:46:40 2001\n2000000000\tWed May 18 12:33:20 2033\n");
      const Outcome strict =
          RunOn({"--tz", "JST-9", "--strict", "-"}, Utf16(kValues, little), reads);
      EXPECT_EQ(strict.status, 0) << strict.err;
      EXPECT_EQ(strict.out, values.out);
      const Outcome dates = RunOn({"--tz", "JST-9", "--to-value"}, Utf16(kDates, little), reads);
      EXPECT_EQ(dates.status, 0) << dates.err;
      EXPECT_EQ(dates.out, "1000000000\n1000000000\n");
    }
  }
}

TEST(TextDecoder, Utf16IsGivenAsUtf8WhateverItHolds) {
  const struct {
    std::u16string text;
    std::string utf8;
    const char* note;
  } kCases[] = {
      {u"", "", "the mark alone"},
      {u"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac", "Japanese"},
      {u"\u00e9\u0800\uffff", "\xc3\xa9\xe0\xa0\x80\xef\xbf\xbf", "two and three bytes"},
      {u"\U0001f600", "\xf0\x9f\x98\x80", "a surrogate pair"},
      {std::u16string(1, u'\xd83d') + u"x", "\xef\xbf\xbdx", "a high surrogate alone"},
      {std::u16string(1, u'\xde00') + u"x", "\xef\xbf\xbdx", "a low surrogate alone"},
      {std::u16string(1, u'\xd83d'), "\xef\xbf\xbd", "a high surrogate at the end"},
      {std::u16string(u"1\0"
                      "2",
                      3),
       std::string("1\0"
                   "2",
                   3),
       "a NUL stays a NUL"},
      {u"\ufeff1",
       "\xef\xbb\xbf"
       "1",
       "a second mark is text"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    for (const bool little : {true, false}) {
      for (const std::size_t read : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        TextDecoder decoder;
        EXPECT_EQ(DecodeAll(decoder, Utf16(c.text, little), read), c.utf8);
        EXPECT_FALSE(decoder.RefusedAsUtf16());
      }
    }
  }
  // Half a character at the end.
  TextDecoder decoder;
  EXPECT_EQ(DecodeAll(decoder, Utf16(u"1", true) + "2", 64), "1\xef\xbf\xbd");
}

TEST(TextDecoder, AnythingElsePassesAsItIs) {
  const std::string kCases[] = {
      "",
      "1000000000\n",
      std::string("\xef\xbb\xbf"
                  "1\r\n"),     // a UTF-8 mark is the line splitter's to skip
      std::string("1\0\n", 3),  // a NUL here and there is no UTF-16
      std::string("\0\0\0\0", 4),
      std::string("12\0"
                  "3\n",
                  5),
      "\xff",  // half a mark, then the end
      "\xfe",
      "\xff\xfd",
  };
  for (const std::string& bytes : kCases) {
    for (const std::size_t read : {std::size_t{1}, std::size_t{1000}}) {
      TextDecoder decoder;
      EXPECT_EQ(DecodeAll(decoder, bytes, read), bytes);
      EXPECT_FALSE(decoder.RefusedAsUtf16());
    }
  }
}

TEST(TextDecoder, Utf16WithoutItsMarkIsRefusedByName) {
  // However the stream's first bytes come: a pipe may give one at a time.
  for (const auto& [little, read] :
       {std::pair{true, 0}, std::pair{false, 0}, std::pair{true, 1}, std::pair{false, 1}}) {
    SCOPED_TRACE(read);
    const std::string bytes = Utf16(u"1000000000\r\n2000000000\r\n", little, false);
    const Outcome run =
        RunOn({"--tz", "JST-9", "5", "-", "6"}, bytes,
              read == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{std::size_t(read)});
    EXPECT_EQ(run.status, 1);
    // Nothing of the stream, and the other inputs still converted.
    EXPECT_EQ(run.out, "Thu Jan 01 09:00:05 1970\nThu Jan 01 09:00:06 1970\n");
    EXPECT_EQ(run.err,
              "horvande-convert: standard input: UTF-16 text without its byte-order mark; save it "
              "as UTF-8, or as UTF-16 with its mark\n");
    const Outcome dates = RunOn({"--to-value"}, Utf16(u"2001-09-09 10:46:40\n", little, false));
    EXPECT_EQ(dates.status, 1);
    EXPECT_EQ(dates.out, "");
  }
  EXPECT_TRUE(LooksLikeUtf16WithoutMark(std::string("1\0\n\0", 4)));
  EXPECT_FALSE(LooksLikeUtf16WithoutMark(std::string("1\0", 2))) << "too little to tell";
  EXPECT_FALSE(LooksLikeUtf16WithoutMark(std::string("1\0\0\0", 4))) << "two NULs together";
}

// Inside text every byte not picked is kept, so a stream is read as UTF-16
// only where it surely is: the files Windows writes are, and a few bytes
// that merely could be are not.
TEST(TextDecoder, InsideTextOnlyRealUtf16IsDecoded) {
  const std::string kDate = "Sun Sep 09 10:46:40 2001";
  const std::string kNotepad = Utf16(u"ログ t=1000000000\r\n", true);  // Notepad, "UTF-16 LE"
  const std::string kNotepadBig = Utf16(u"t=1000000000\r\n", false);   // "UTF-16 BE"
  // Windows PowerShell 5's `echo t=1000000000 > file`: a mark, the line,
  // CR LF.
  const std::string kPowerShell = Utf16(u"t=1000000000\r\n", true);
  const struct {
    std::string in;
    std::string out;
    int status;
    const char* note;
  } kCases[] = {
      {kNotepad, "\xe3\x83\xad\xe3\x82\xb0 t=" + kDate + "\r\n", 0, "Notepad"},
      {kNotepadBig, "t=" + kDate + "\r\n", 0, "Notepad, big-endian"},
      {kPowerShell, "t=" + kDate + "\r\n", 0, "PowerShell 5"},
      {Utf16(u"", true), "", 0, "the mark alone"},
      {std::string("5\0"
                   "6\0"
                   "7\0",
                   6),
       std::string("5\0"
                   "6\0"
                   "7\0",
                   6),
       0, "three digits and NULs"},
      // A mark and valid UTF-16 after it are UTF-16, whatever its first
      // characters: a Japanese title longer than what is looked at.
      {Utf16(std::u16string(40, u'\u30ed') + u"\r\nt=1000000000\r\n", true),
       [] {
         std::string title;
         for (int i = 0; i < 40; ++i) title += "\xe3\x83\xad";
         return title;
       }() +
           "\r\nt=Sun Sep 09 10:46:40 2001\r\n",
       0, "a Japanese title first"},
      {"\xff\xfe"
       "1000000000 x\n",
       "\xff\xfe" + kDate + " x\n", 0, "an odd number of bytes after the mark"},
      {Utf16(std::u16string(1, u'\xdc00') + u"1000000000\n", true).substr(0, 24),
       Utf16(std::u16string(1, u'\xdc00') + u"1000000000\n", true).substr(0, 24), 0,
       "a low surrogate first"},
      {Utf16(u"1000000000\r\n", true, false), "", 1, "UTF-16 without its mark, eight characters"},
      // Without a mark, sixteen bytes decide: seven digits and their NULs
      // are as likely digits and NULs as they are UTF-16.
      {Utf16(u"1234567", true, false), Utf16(u"1234567", true, false), 0, "seven characters"},
      {Utf16(u"12345678", true, false), "", 1, "eight characters"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    for (const std::size_t read : {std::size_t{1}, std::size_t{5}, std::size_t{0}}) {
      const std::vector<std::size_t> reads =
          read == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{read};
      const Outcome run = RunOn({"--tz", "JST-9", "-t"}, c.in, reads);
      EXPECT_EQ(run.out, c.out) << "reads of " << read;
      EXPECT_EQ(run.status, c.status) << run.err;
    }
  }
  // The window's rule reads whole lines, where any sign of UTF-16 counts:
  // its bytes read one by one would be zeros.
  EXPECT_EQ(RunOn({"--tz", "JST-9"}, std::string("5\0"
                                                 "6\0",
                                                 4))
                .status,
            1);
}

// A read that fails after some of a stream came: what came before it is
// converted, and the failure is told by name, whatever form the stream has.
// The verdict comes from the same bytes however the stream's reads cut it:
// a NUL on every other byte for a while, then a byte that breaks the
// pattern, is no UTF-16 in one read or in many; nor is a mark whose window
// ends in a surrogate left out of its pair. (A read of the first 4 or 16
// bytes alone once refused such a stream, a read that ended on an odd byte
// once hid the byte that broke the pattern, and a surrogate at the
// window's end once waited for a pair only where the reads were short.)
TEST(TextDecoder, TheVerdictIsTheSameHoweverTheReadsCutTheStart) {
  const std::string kStreams[] = {
      std::string("\r\0\x30\0\0\n\r\0\r", 9),
      std::string("\x08\0G\0r\0d\0\x08\0G\0r\0d\0Hdddddddddddddddddddd\n", 37),
      std::string("1\0\x32\0\x33\0\x34\0\x35\0\x36\0\x37\0\x38\0\x39\0\n", 19),
      Utf16(u"1000000000\n1000000001\n1000000002\n", true, false),
      // Neither is UTF-16: a FE with no mark after it, and a mark whose
      // 32nd unit is a high surrogate that the 33rd does not pair.
      std::string("\xfe\0\x30\0\0", 5),
      Utf16(std::u16string(31, u'A') + u'\xda30' + u"AA", false),
  };
  for (const std::string& stream : kStreams) {
    for (const Utf16Proof proof : {Utf16Proof::kAnySign, Utf16Proof::kSure}) {
      TextDecoder whole(proof);
      const std::string expected = DecodeAll(whole, stream, stream.size());
      for (std::size_t piece = 1; piece <= 17; ++piece) {
        TextDecoder cut(proof);
        EXPECT_EQ(DecodeAll(cut, stream, piece), expected) << piece;
        EXPECT_EQ(cut.RefusedAsUtf16(), whole.RefusedAsUtf16()) << piece;
      }
    }
  }
  // And the verdicts themselves: the first two are bytes, the last two
  // UTF-16 without its mark (refused where any sign is enough; inside text
  // the third has too few bytes to be sure).
  const auto refused = [](const std::string& stream, Utf16Proof proof) {
    TextDecoder decoder(proof);
    DecodeAll(decoder, stream, stream.size());
    return decoder.RefusedAsUtf16();
  };
  EXPECT_FALSE(refused(kStreams[0], Utf16Proof::kAnySign));
  EXPECT_FALSE(refused(kStreams[1], Utf16Proof::kSure));
  EXPECT_TRUE(refused(kStreams[2], Utf16Proof::kAnySign));
  EXPECT_TRUE(refused(kStreams[3], Utf16Proof::kSure));
  EXPECT_FALSE(refused(kStreams[4], Utf16Proof::kAnySign));
  TextDecoder marked(Utf16Proof::kSure);
  EXPECT_EQ(DecodeAll(marked, kStreams[5], kStreams[5].size()), kStreams[5]);  // as bytes
}

TEST(TextDecoder, AReadErrorEndsTheStreamAfterWhatCame) {
  for (const std::string& input : {Utf16(u"1\n2", true), std::string("1\n2")}) {
    SCOPED_TRACE(input.size());
    MemorySource in(input, {input.size() - 1});
    in.FailAfter(1, EIO);
    MemorySink out;
    MemorySink err;
    EXPECT_EQ(convert::Run(std::vector<std::string_view>{"--tz", "UTC0"}, in, out, err), 1);
    EXPECT_EQ(out.text, "1\tThu Jan 01 00:00:01 1970\n") << "the line the read cut is dropped";
    EXPECT_EQ(err.text, "horvande-convert: standard input: Input/output error\n");
  }
}

}  // namespace
}  // namespace convert
