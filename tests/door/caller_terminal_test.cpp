// The caller's terminal piece by piece: the two input parsers (bytes in,
// bytes and sequences out), the output step, and the probe's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/caller_input.h"
#include "door/caller_terminal.h"
#include "door/terminal_probe.h"
#include "tests/support/byte_parsers.h"

namespace zarvo {
namespace {

// Everything a filter makes of the bytes: plain bytes as they are, each
// sequence as "<...>".
std::string Filtered(const std::string& bytes) {
  EscapeSequenceFilter filter;
  std::string out;
  for (char byte : bytes) {
    CallerInput piece = filter.push(byte);
    if (piece.kind == CallerInput::Kind::kByte) out += piece.bytes;
    if (piece.kind == CallerInput::Kind::kSequence) out += "<" + piece.bytes.substr(1) + ">";
  }
  return out;
}

TEST(EscapeSequenceFilter, TakesEachKindOfSequenceOutWhole) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"a\x1b[Ab", "a<[A>b"},                 // cursor up
           {"\x1b[D\x1b[C", "<[D><[C>"},            // left, right
           {"1\x1b[15~2", "1<[15~>2"},              // F5
           {"\x1b[1;5C", "<[1;5C>"},                // Ctrl+Right
           {"\x1b[12;40R", "<[12;40R>"},            // a cursor-position report
           {"\x1b[?1;2c", "<[?1;2c>"},              // a device attributes answer
           {"\x1b[ q", "<[ q>"},                    // an intermediate byte
           {"\x1bOPx", "<OP>x"},                    // F1 of xterm
           {"\x1bO[", "<O[>"},                      // Esc O takes any one byte
           // The Linux console's F1, F2, F3, F5 (also qodem's and PuTTY's)
           {"42\x1b[[A\x1b[[B\x1b[[C\x1b[[E", "42<[[A><[[B><[[C><[[E>"},
           {"\x1b[[\r", "\r"},
           {"\x1b]0;x\a", "]0;x\a"},                // Esc ] opens no string
           {"\x1bx", "x"},                          // a lone Esc drops only itself
           {"\x1b\x1b[A", "<[A>"},                  // Esc Esc: the first is lone
           {"\x1b\r", "\r"},                        // Esc then Enter
           {"\x1b[12\r", "\r"},                     // Enter breaks a sequence off
           {"\x1bO\r", "\r"},
           {"\x1b[1\x1b[B", "<[B>"},                // so does a new Esc
           {std::string("\x1b[1\x80z", 5), "\x80z"},  // and a high byte
           {"\x1b[", ""},                           // unfinished: held
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Filtered(c.in), c.out);
  }
}

TEST(EscapeSequenceFilter, AnEndlessSequenceIsSwallowedWithoutGrowing) {
  EscapeSequenceFilter filter;
  filter.push('\x1b');
  filter.push('[');
  for (int i = 0; i < 100000; ++i) EXPECT_EQ(filter.push('1').kind, CallerInput::Kind::kNothing);
  CallerInput last = filter.push('m');
  EXPECT_EQ(last.kind, CallerInput::Kind::kSequence);
  EXPECT_LE(last.bytes.size(), 64u);
  EXPECT_EQ(filter.push('k'), (CallerInput{CallerInput::Kind::kByte, "k"}));
}

std::string Keys(const std::string& bytes, Utf8KeyReader::Others others = Utf8KeyReader::Others::kDropped) {
  return FedByteByByte(bytes, Utf8KeyReader(others));
}

TEST(Utf8KeyReader, EachCharacterIsOneCodePage437Key) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"abc", "abc"},
           {"\xC3\xA9", "\x82"},               // é
           {"\xE2\x95\x90", "\xCD"},           // a double horizontal line
           {"\xCE\xB1\xC3\x9F", "\xE0\xE1"},    // alpha, sharp s
           {"a\xE2\x82\xAC" "b", "ab"},         // the euro sign: none in code page 437
           {"\xF0\x9F\x98\x80!", "!"},          // an emoji: none either
           {"\xC3" "a", "a"},                  // broken off by a letter
           {"\xA9x", "x"},                     // a lone continuation byte
           {"\xC0\x80\xFFz", "z"},             // bytes that begin nothing
           {"\xE0\x80\x80", ""},               // an overlong form of code 0
           {"\x7f\b\r", "\x7f\b\r"},           // controls pass
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Keys(c.in), c.out);
  }
}

// A BBS terminal types code page 437, but a BBS that converts the door's
// output for a UTF-8 caller passes the caller's UTF-8 typing through.
TEST(Utf8KeyReader, ForACodePage437TerminalOtherBytesAreKeysOfTheirCodes) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"caf\xC3\xA9 \xC2\xBD", "caf\x82 \xAB"},  // caf\u00e9 \u00bd
           {"\xC3" "1", "\xC3" "1"},                   // a typed \u251c, then 1
           {"\xC3\xC3\xA9", "\xC3\x82"},              // the second lead begins a character
           {"\xE2\x82x", "\xE2\x82x"},                 // broken off after two bytes
           {"\xA9\x80\xFF\xC0\x80", "\xA9\x80\xFF\xC0\x80"},  // bytes that begin nothing
           {"\xE0\x80\x80", "\xE0\x80\x80"},           // an overlong form is no character
           {"\xED\xA0\x80", "\xED\xA0\x80"},           // nor is a surrogate
           {"\xF0\x9F\x98\x80!", "!"},                 // a whole emoji: none in code page 437
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Keys(c.in, Utf8KeyReader::Others::kKept), c.out);
  }
}

TEST(Utf8KeyReader, AnUnfinishedCharacterIsDecidedByQuiet) {
  Utf8KeyReader kept(Utf8KeyReader::Others::kKept), dropped;
  for (Utf8KeyReader* reader : {&kept, &dropped}) {
    EXPECT_EQ(reader->push('\xE2'), "");
    EXPECT_EQ(reader->push('\x95'), "");
    EXPECT_EQ(reader->quietFor(Utf8KeyReader::kCharacterWaitSeconds / 2), "");
    EXPECT_TRUE(reader->holding());
  }
  // The last byte came late but within the wait: still one character.
  EXPECT_EQ(kept.push('\x90'), "\xCD");
  EXPECT_EQ(kept.push('\xC3'), "");
  EXPECT_EQ(kept.quietFor(Utf8KeyReader::kCharacterWaitSeconds), "\xC3");
  EXPECT_EQ(dropped.quietFor(Utf8KeyReader::kCharacterWaitSeconds), "");
  EXPECT_FALSE(kept.holding());
  EXPECT_FALSE(dropped.holding());
  EXPECT_EQ(dropped.push('\x90'), "");
}

TEST(CallerTerminalSetting, NamesOnlyTheThreeValues) {
  EXPECT_EQ(ParseTerminalSetting("cp437"), TerminalSetting::kCp437);
  EXPECT_EQ(ParseTerminalSetting("utf8"), TerminalSetting::kUtf8);
  EXPECT_EQ(ParseTerminalSetting("auto"), TerminalSetting::kAuto);
  for (const char* other : {"", "UTF8", "utf-8", "ansi", "auto "}) EXPECT_FALSE(ParseTerminalSetting(other)) << other;
}

TEST(EncodeForCaller, Utf8SendsGlyphsAndClearFollowsEachFormFeed) {
  const std::string door = "\f\x1b[1;37;40m\xC9\xCD\xBB\r\n\x80\xFF\x01\x7f\b \b\f";
  EXPECT_EQ(EncodeForCaller(door, {}), door);
  EXPECT_EQ(EncodeForCaller(door, {.utf8 = true}),
            "\f\x1b[1;37;40m\u2554\u2550\u2557\r\n\u00C7\u00A0\x01\x7f\b \b\f");
  EXPECT_EQ(EncodeForCaller(door, {.clearAfterFormFeed = true}),
            "\f\x1b[H\x1b[2J" + door.substr(1) + "\x1b[H\x1b[2J");
}

TEST(CursorReport, OnlyAWholeReportIsOne) {
  auto report = ParseCursorReport("\x1b[12;40R");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->row, 12);
  EXPECT_EQ(report->col, 40);
  for (const char* other : {"\x1b[12R", "\x1b[;4R", "\x1b[1;2H", "\x1b[1;2;3R", "\x1b[-1;2R", "\x1bOR",
                            "\x1b[99999;1R"})
    EXPECT_FALSE(ParseCursorReport(other)) << other + 1;
}

TEST(TerminalProbe, EachAnswerDecidesOneThingOnItsOwn) {
  struct Case {
    std::vector<std::string> answers;
    CallerTerminal terminal;
  };
  for (const Case& c : std::vector<Case>{
           {{"\x1b[1;1R", "\x1b[1;4R"}, {}},                                         // a BBS terminal
           {{"\x1b[3;1R", "\x1b[3;2R"}, {.utf8 = true, .clearAfterFormFeed = true}},  // xterm-like
           {{"\x1b[1;1R", "\x1b[1;2R"}, {.utf8 = true}},                            // clears and decodes
           {{"\x1b[25;1R", "\x1b[25;4R"}, {.clearAfterFormFeed = true}},             // neither
           {{"\x1b[3;1R"}, {.clearAfterFormFeed = true}},                            // one answer only
           {{"\x1b[?1;2c", "\x1b[1;1R", "\x1b[A", "\x1b[1;2R"}, {.utf8 = true}},     // other sequences
           {{}, {}},                                                               // silent
       }) {
    TerminalProbe probe;
    for (const std::string& answer : c.answers) probe.take(answer);
    EXPECT_EQ(probe.result(), c.terminal) << c.answers.size();
    EXPECT_EQ(probe.answered(), c.answers.size() >= 2);
  }
}

}  // namespace
}  // namespace zarvo
