// What enters the value field from a person: full-width digits and signs
// from an input method become ASCII; a paste loses the blanks around it and
// the commas of its digit groups; what does not fit is cut, by characters.
#include <gtest/gtest.h>

#include "FormCases.h"
#include "IncomingText.h"
#include "ValueText.h"

namespace window {
namespace {

// The inputs are UTF-8 bytes: EF BC 91 is U+FF11, the full-width 1, and comes out as "1". The two
// neighbours, EF BC 8F and EF BC 9A, lie directly outside the digits' range EF BC 90 to 99 and
// catch a bound that is off by one. A full-width blank becomes an ASCII space but isn't dropped,
// as it would be at the ends of a paste. Some literals are split, as in "\x92" "7", because a hex
// escape would otherwise swallow the digits after it.
TEST(IncomingText, TypedFullWidthDigitsAndSignsBecomeAscii) {
  const struct {
    const char* typed;
    const char* entered;
    const char* note;
  } kCases[] = {
      {"\xef\xbc\x91\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90"
       "\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90",
       "1000000000", "１０００００００００ as mozc commits it in Hiragana mode"},
      {"\xef\xbc\x99\xef\xbc\x98", "98", "every full-width digit, to the last"},
      {"\xef\xbc\x8d\xef\xbc\x91", "-1", "full-width minus"},
      {"\xef\xbc\x8b\xef\xbc\x95", "+5", "full-width plus"},
      {"\xe2\x88\x92"
       "7",
       "-7", "the minus sign U+2212"},
      {"\xe3\x80\x80"
       "12",
       " 12", "the ideographic space"},
      {"\xef\xbc\xa1\xe3\x81\x82x", "\xef\xbc\xa1\xe3\x81\x82x", "other letters stay: Ａ, あ"},
      {"\xef\xbc\x8f\xef\xbc\x9a", "\xef\xbc\x8f\xef\xbc\x9a",
       "neighbours of the digits stay: ／ ："},
      {"\xef\xbc", "\xef\xbc", "a sequence cut short stays"},
      {"1,000", "1,000", "typed commas stay: a paste is not typing"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TypedText(c.typed), c.entered) << c.note;
}

// Commas go all together or not at all. They go only when the whole text, after an optional sign,
// is a first group of one to three digits followed by groups of exactly three. Blanks at the ends
// must not count against this: "1,000,000,000" followed by U+00A0 still loses its commas.
// Full-width digits and commas follow the same rule as ASCII ones.
TEST(IncomingText, PastedTextLosesBlanksAtItsEndsAndItsGroupCommas) {
  const struct {
    const char* pasted;
    const char* entered;
    const char* note;
  } kCases[] = {
      {" 1000000000", "1000000000", "a leading space, as copied from a table"},
      {"\t1000000000\r\n", "1000000000", "a tab and a line end"},
      {"\xc2\xa0"
       "42\xe3\x80\x80",
       "42", "U+00A0 and U+3000 at the ends"},
      {"1 2", "1 2", "a blank inside stays"},
      {"1,000,000,000", "1000000000", "groups of three"},
      {"-2,147,483,648", "-2147483648", "with a sign"},
      {"+1,000", "+1000", "with a plus sign"},
      {"1,000,000,000\xc2\xa0", "1000000000", "a no-break space after the groups"},
      {"12\xef\xbc\x8c"
       "345",
       "12345", "the full-width comma"},
      {"\xef\xbc\x91\xef\xbc\x8c\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90", "1000",
       "full-width digits and comma"},
      {"1,00,000", "1,00,000", "not groups of three: as it is"},
      {"1234,567", "1234,567", "a first group of four"},
      {"1,000,", "1,000,", "a comma at the end"},
      {",000", ",000", "a comma at the start"},
      {"1,,000", "1,,000", "two commas"},
      {"1,000.5", "1,000.5", "not a whole number"},
      {"", "", "nothing"},
      {" \t ", "", "blanks only"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PastedText(c.pasted), c.entered) << c.note;
}

TEST(IncomingText, FittingCutsByCharactersNeverWithinOne) {
  EXPECT_EQ(FittedText("12345678901234", 10), "1234567890");
  EXPECT_EQ(FittedText("12", 10), "12");
  EXPECT_EQ(FittedText("123", 0), "");
  // The limit of two lets through six bytes, since each of these characters takes three. Counting
  // bytes would cut the first one apart.
  EXPECT_EQ(FittedText("\xe3\x81\x82\xe3\x81\x84z", 2), "\xe3\x81\x82\xe3\x81\x84");
  // After the change, what is pasted reads as it shows: ten digits fit.
  EXPECT_EQ(valuetext::ReadValue(FittedText(PastedText(" 1000000000"), 10)), 1000000000);
  // Cleaning has to come before fitting. The pasted text has 13 characters; cut to ten first it
  // would be "1,000,000,", which ends in a comma, keeps its commas and reads as 1.
  EXPECT_EQ(valuetext::ReadValue(FittedText(PastedText("1,000,000,000"), 10)), 1000000000);
}

// The room is ten characters less those of the field that remain after the replacement, and never
// below zero. With "12345678" and "5678" selected, four remain and six may enter, so "999" fits
// whole. The eleven characters of "-2147483648" give no room at all; with "48" replaced nine
// remain and one fits, with "483648" replaced five remain and both of "78" fit.
TEST(IncomingText, AnInsertionKeepsWhatFitsBesideWhatItDoesNotReplace) {
  const struct {
    const char* incoming;
    const char* field;
    const char* replaced;
    const char* fits;
    const char* note;
  } kCases[] = {
      {"1234567890123", "", "", "1234567890", "an empty field takes ten"},
      {"999", "12345678", "", "99", "two characters left"},
      {"999", "12345678", "5678", "999", "the selection's room counts"},
      {"7", "1234567890", "", "", "a full field takes no more"},
      {"7", "-2147483648", "", "", "the program's eleven characters leave no room"},
      {"7", "-2147483648", "48", "7", "nor after one is replaced"},
      {"78", "-2147483648", "483648", "78", "until enough are"},
      {"\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86",
       "\xef\xbc\xa1\xef\xbc\xa1\xef\xbc\xa1\xef\xbc\xa1\xef\xbc\xa1\xef\xbc\xa1\xef\xbc\xa1\xef"
       "\xbc\xa1",
       "", "\xe3\x81\x82\xe3\x81\x84", "characters are counted, not bytes: eight Ａ leave two"},
      {"", "123", "2", "", "nothing in, nothing fits"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(InsertionThatFits(c.incoming, c.field, c.replaced), c.fits) << c.note;
  }
}

// The shared worked examples that every front end runs through its real
// field: the rule alone gives the field they expect.
TEST(IncomingText, WorkedExamplesGiveTheirField) {
  // Covers the field column only; the date in each row needs a conversion, which this test doesn't
  // run.
  for (const auto& c : cases::kIncomingCases) {
    // The same text can end differently by the two ways in: "1,000" pasted becomes "1000", typed
    // it stays.
    const std::string entered = c.pasted ? PastedText(c.text) : TypedText(c.text);
    // An empty field with nothing selected leaves room for all ten characters. The row with two
    // leading blanks and 14 digits gives "1234567890" because the blanks are gone before the count
    // starts.
    EXPECT_EQ(InsertionThatFits(entered, "", ""), c.field) << c.note;
  }
}

}  // namespace
}  // namespace window
