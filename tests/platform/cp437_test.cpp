#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zarvo {
namespace {

TEST(Cp437, GlyphsOfThePcCharacterSet) {
  const std::pair<int, char32_t> glyphs[] = {
      {0, U' '},        {1, U'\u263A'},   {3, U'\u2665'},   {7, U'\u2022'},
      {10, U'\u25D9'},  {13, U'\u266A'},  {16, U'\u25BA'},  {17, U'\u25C4'},
      {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},
      {31, U'\u25BC'},  {'A', U'A'},      {'~', U'~'},      {127, U'\u2302'},
      {128, U'\u00C7'}, {130, U'\u00E9'}, {158, U'\u20A7'}, {176, U'\u2591'},
      {179, U'\u2502'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'},
      {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'},
      {218, U'\u250C'}, {219, U'\u2588'}, {223, U'\u2580'}, {224, U'\u03B1'},
      {225, U'\u00DF'}, {248, U'\u00B0'}, {254, U'\u25A0'}, {255, U'\u00A0'}};
  for (auto [code, glyph] : glyphs)
    EXPECT_EQ(Cp437Glyph(static_cast<std::uint8_t>(code)), glyph) << "code " << code;
}

TEST(Cp437, EveryCodeHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = Cp437Glyph(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph, U' ') << "code " << code << " would reach the terminal as a control";
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "code " << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
  }
}

TEST(Cp437, TypedCharactersFindTheirUpperHalfCode) {
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(Cp437FromUnicode(Cp437Glyph(static_cast<std::uint8_t>(code))), code);
  EXPECT_EQ(Cp437FromUnicode(U'a'), -1);        // ASCII comes as itself
  EXPECT_EQ(Cp437FromUnicode(U'\u263A'), -1);   // no control codes from pictures
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), -1);   // the euro sign is not there
}

TEST(Cp437, SourceTextsBecomeTheirPcBytes) {
  EXPECT_EQ(Cp437FromUtf8("├─┴╔═╗°x"), "\xC3\xC4\xC1\xC9\xCD\xBB\xF8x");
  EXPECT_EQ(Cp437FromUtf8(""), "");
  EXPECT_THROW(Cp437FromUtf8("€"), std::logic_error);
}

}  // namespace
}  // namespace zarvo
