#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvo {
namespace {

// Decodes `bytes` as one burst followed by quiet, and lists the keys.
std::vector<PcKey> Decode(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  decoder.quietFor(KeyDecoder::kEscapeWaitSeconds);
  std::vector<PcKey> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

PcKey Ch(int code) { return PcKey(1, static_cast<char>(code)); }
PcKey Sp(int scanCode) { return SpecialKey(scanCode); }

struct Case {
  const char* what;
  std::string bytes;
  std::vector<PcKey> keys;
};

TEST(KeyDecoder, TurnsTerminalBytesIntoPcKeys) {
  const Case cases[] = {
      {"plain letters", "aZ1", {Ch('a'), Ch('Z'), Ch('1')}},
      {"Enter is CR", "\r", {Ch(13)}},
      {"Ctrl+C, S, Q, P are keys", "\x03\x13\x11\x10", {Ch(3), Ch(19), Ch(17), Ch(16)}},
      {"DEL is Backspace", "\x7F", {Ch(8)}},
      {"Ctrl+H is Backspace", "\x08", {Ch(8)}},
      {"a lone Esc", "\x1B", {Ch(27)}},
      {"two Escs", "\x1B\x1B", {Ch(27), Ch(27)}},
      {"Esc then a letter (Alt+x)", "\x1Bx", {Ch(27), Ch('x')}},
      {"code 0 is dropped", std::string("\0a", 2), {Ch('a')}},
      // Function keys: xterm SS3, VT220 tildes, rxvt, the Linux console.
      {"F1-F4 SS3", "\x1BOP\x1BOQ\x1BOR\x1BOS", {Sp(59), Sp(60), Sp(61), Sp(62)}},
      {"F1-F5 tilde", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~\x1B[15~",
       {Sp(59), Sp(60), Sp(61), Sp(62), Sp(63)}},
      {"F6-F10 tilde", "\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~",
       {Sp(64), Sp(65), Sp(66), Sp(67), Sp(68)}},
      {"F1-F5 Linux console", "\x1B[[A\x1B[[B\x1B[[C\x1B[[D\x1B[[E",
       {Sp(59), Sp(60), Sp(61), Sp(62), Sp(63)}},
      {"Linux console form with a parameter", "\x1B[[1Ax", {Ch('x')}},
      {"F1 with Shift (xterm)", "\x1B[1;2P", {Sp(59)}},
      {"F11 and F12 have no PC code here", "\x1B[23~\x1B[24~x", {Ch('x')}},
      // Cursor keys in normal and application mode, with modifiers.
      {"arrows CSI", "\x1B[A\x1B[B\x1B[D\x1B[C", {Sp(72), Sp(80), Sp(75), Sp(77)}},
      {"arrows SS3", "\x1BOA\x1BOB\x1BOD\x1BOC", {Sp(72), Sp(80), Sp(75), Sp(77)}},
      {"Ctrl+Left/Right xterm", "\x1B[1;5D\x1B[1;5C", {Sp(115), Sp(116)}},
      {"Ctrl+Shift+Left", "\x1B[1;6D", {Sp(115)}},
      {"Shift+Left is Left", "\x1B[1;2D", {Sp(75)}},
      {"Ctrl+Left old xterm", "\x1B[5D", {Sp(115)}},
      {"Ctrl+Left/Right rxvt", "\x1BOd\x1BOc", {Sp(115), Sp(116)}},
      {"Ctrl+Left with a modifier in SS3", "\x1BO5D", {Sp(115)}},
      {"Ctrl+Up is Up", "\x1B[1;5A", {Sp(72)}},
      {"Home/End CSI and SS3", "\x1B[H\x1B[F\x1BOH\x1BOF", {Sp(71), Sp(79), Sp(71), Sp(79)}},
      {"Home/End tilde", "\x1B[1~\x1B[4~\x1B[7~\x1B[8~", {Sp(71), Sp(79), Sp(71), Sp(79)}},
      {"Ins Del PgUp PgDn", "\x1B[2~\x1B[3~\x1B[5~\x1B[6~", {Sp(82), Sp(83), Sp(73), Sp(81)}},
      // Noise: unknown and broken sequences vanish whole.
      {"unknown CSI swallowed", "\x1B[?1;2cx", {Ch('x')}},
      {"mouse report swallowed", "\x1B[<0;10;5Mx", {Ch('x')}},
      {"sequence broken by a control byte", "\x1B[1\rx", {Ch(13), Ch('x')}},
      {"Alt+] and Alt+P open no string", "\x1B]a\x1BPb", {Ch(27), Ch(']'), Ch('a'), Ch(27), Ch('P'), Ch('b')}},
      {"endless sequence swallowed", "\x1B[" + std::string(40, '1') + "Ax", {Ch('x')}},
      // UTF-8 arrives as code page 437.
      {"e acute", "\xC3\xA9", {Ch(130)}},
      {"box and block", "\xE2\x95\x94\xE2\x96\x88", {Ch(201), Ch(219)}},
      {"degree sign", "\xC2\xB0", {Ch(248)}},
      {"not in code page 437", "\xE2\x82\xAC" "a", {Ch('a')}},
      {"emoji ignored", "\xF0\x9F\x98\x80" "a", {Ch('a')}},
      {"broken UTF-8 ignored", "\xC3" "a\x80\xFF" "b", {Ch('a'), Ch('b')}},
      {"unfinished UTF-8 at the end", "\xE2\x95", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, EscWaitsForQuietBeforeItIsAKey) {
  KeyDecoder decoder;
  decoder.feed("\x1B");
  EXPECT_TRUE(decoder.holding());
  decoder.quietFor(KeyDecoder::kEscapeWaitSeconds / 2);
  EXPECT_FALSE(decoder.hasKey());
  // The rest of the sequence arrives in a second read: still one key.
  decoder.feed("[2");
  decoder.quietFor(0.01);
  decoder.feed("1~");
  EXPECT_EQ(decoder.takeKey(), Sp(68));
  EXPECT_FALSE(decoder.holding());

  decoder.feed("\x1B");
  decoder.quietFor(KeyDecoder::kEscapeWaitSeconds);
  EXPECT_EQ(decoder.takeKey(), Ch(27));
  EXPECT_FALSE(decoder.holding());
}

TEST(KeyDecoder, SlowBytesAfterEscAreTypingOfTheirOwn) {
  KeyDecoder decoder;
  decoder.feed("\x1B[");
  decoder.quietFor(1.0);
  EXPECT_EQ(decoder.takeKey(), Ch(27));
  EXPECT_EQ(decoder.takeKey(), Ch('['));
  EXPECT_FALSE(decoder.hasKey());
}

TEST(KeyDecoder, ResetForgetsHeldAndDecodedKeys) {
  KeyDecoder decoder;
  decoder.feed("ab\x1B[");
  decoder.reset();
  decoder.quietFor(1.0);
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed("A");
  EXPECT_EQ(decoder.takeKey(), Ch('A'));
}

}  // namespace
}  // namespace zarvo
