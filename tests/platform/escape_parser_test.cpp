// The grammar below both key parsers: every kind of sequence, what breaks
// one off, the length limits, and the grammar's two choices.
#include "platform/escape_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvo {
namespace {

const char* KindName(EscapeKind kind) {
  switch (kind) {
    case EscapeKind::kEscape: return "esc";
    case EscapeKind::kCsi: return "csi";
    case EscapeKind::kLinuxKey: return "linux";
    case EscapeKind::kSs3: return "ss3";
    case EscapeKind::kOsc: return "osc";
    case EscapeKind::kDcs: return "dcs";
  }
  return "?";
}

// Everything the parser makes of the bytes: a byte outside any sequence as
// itself, what a byte broke off as "{...}", a sequence as
// "<kind parameters|intermediates|final>" ("!" after the kind when
// malformed), and what is still held at the end as "[...]". Control bytes
// and Esc are written "^X" in the markup, so that the table reads.
std::string Parsed(const std::string& bytes, EscapeGrammar grammar = {}) {
  auto shown = [](std::string_view text) {
    std::string out;
    for (char ch : text) {
      if (static_cast<unsigned char>(ch) < 0x20) {
        out += '^';
        out += static_cast<char>(ch + 0x40);
      } else {
        out += ch;
      }
    }
    return out;
  };
  EscapeParser parser(grammar);
  std::string out;
  for (char byte : bytes) {
    EscapeStep step = parser.push(byte);
    if (!step.brokenOff.empty()) out += "{" + shown(step.brokenOff) + "}";
    if (step.kind == EscapeStep::Kind::kByte) out += shown(std::string(1, step.byte));
    if (step.kind == EscapeStep::Kind::kSequence) {
      const EscapeSequence& s = step.sequence;
      out += std::string("<") + KindName(s.kind) + (s.malformed ? "!" : "") + " " + shown(s.parameters) +
             "|" + shown(s.intermediates) + "|" + shown(std::string_view(&s.final, s.final ? 1 : 0)) + ">";
    }
  }
  if (parser.holding()) out += "[" + shown(parser.abandon()) + "]";
  EXPECT_FALSE(parser.holding());
  return out;
}

TEST(EscapeParser, ReadsEveryKindOfSequence) {
  struct Case {
    std::string in, out;
  };
  const std::string longNumber(40, '1');
  const std::string longText(300, 't');
  for (const Case& c : std::vector<Case>{
           // Text and controls outside a sequence are bytes.
           {"ab\r\x7f\x80\xff", "ab^M\x7f\x80\xff"},
           // CSI: parameter bytes, intermediate bytes, the final byte.
           {"\x1b[A", "<csi ||A>"},
           {"\x1b[1;5D", "<csi 1;5||D>"},
           {"\x1b[?1;2c", "<csi ?1;2||c>"},
           {"\x1b[<0;10;5M", "<csi <0;10;5||M>"},
           {"\x1b[2 q", "<csi 2| |q>"},
           {"\x1b[1 !p", "<csi 1| !|p>"},
           {"\x1b[1 2p", "<csi! ||p>"},         // a parameter after an intermediate
           {"\x1b[" + longNumber + "Ax", "<csi! ||A>x"},  // kept to a length, taken to its end
           // The Linux console's keys: Esc [ [ and a letter.
           {"\x1b[[A\x1b[[E", "<linux ||A><linux ||E>"},
           {"\x1b[[1A", "<linux 1||A>"},
           {"\x1b[1[", "<csi 1||[>"},           // only right after Esc [
           // SS3 takes one byte.
           {"\x1bOP\x1bO5D", "<ss3 ||P><ss3 ||5>D"},
           {"\x1bO[", "<ss3 ||[>"},
           // OSC ends at BEL or ST, DCS at ST only.
           {"\x1b]0;title\x07x", "<osc 0;title||>x"},
           {"\x1b]52;c;YQ==\x1b\\x", "<osc 52;c;YQ==||>x"},
           {"\x1bP1$r0m\x1b\\", "<dcs 1$r0m||>"},
           {"\x1bPab\x07" "c", "{^[Pab}^Gc"},
           {"\x1b]" + longText + "\x07x", "<osc! ||>x"},
           // An Esc and any other byte.
           {"\x1bx\x1b~\x1b(B", "<esc ||x><esc ||~><esc ||(>B"},
           // A control byte or a high byte breaks a sequence off and counts.
           {"\x1b\r", "{^[}^M"},
           {"\x1b\x1b[B", "{^[}<csi ||B>"},
           {"\x1b[12\rx", "{^[[12}^Mx"},
           {"\x1b[[\r", "{^[[[}^M"},
           {"\x1bO\x7f", "{^[O}\x7f"},
           {"\x1b[1\xc3\xa9", "{^[[1}\xc3\xa9"},
           {"\x1b]0;typed\rmore", "{^[]0;typed}^Mmore"},
           // An Esc in a string that is no ST: the string is broken off and
           // the Esc starts the next sequence.
           {"\x1b]0;t\x1b[A", "{^[]0;t}<csi ||A>"},
           {"\x1b]0;t\x1b\r", "{^[]0;t^[}^M"},
           // Unfinished at the end: held.
           {"\x1b", "[^[]"},
           {"\x1b[1;", "[^[[1;]"},
           {"\x1b]0;t\x1b", "[^[]0;t^[]"},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Parsed(c.in), c.out);
  }
}

TEST(EscapeParser, TheGrammarsChoices) {
  // Without strings, Esc ] and Esc P are an Esc and a byte: what follows is
  // text.
  EXPECT_EQ(Parsed("\x1b]0;t\x07", {.strings = false}), "<esc ||]>0;t^G");
  EXPECT_EQ(Parsed("\x1bPq", {.strings = false}), "<esc ||P>q");
  // With parameters, SS3 reads like a CSI.
  EXPECT_EQ(Parsed("\x1bO5D\x1bO1;2P\x1bOA", {.strings = true, .ss3Parameters = true}),
            "<ss3 5||D><ss3 1;2||P><ss3 ||A>");
}

TEST(EscapeParser, AnEndlessSequenceOrStringKeepsItsLimit) {
  for (const char* start : {"\x1b[", "\x1b]"}) {
    EscapeParser parser;
    parser.push(start[0]);
    parser.push(start[1]);
    for (int i = 0; i < 100000; ++i) EXPECT_EQ(parser.push('1').kind, EscapeStep::Kind::kHeld);
    EscapeStep last = parser.push(start[1] == '[' ? 'm' : '\x07');
    ASSERT_EQ(last.kind, EscapeStep::Kind::kSequence);
    EXPECT_TRUE(last.sequence.malformed);
    EXPECT_LE(last.sequence.bytes.size(), EscapeParser::kLongestString);
    EXPECT_EQ(parser.push('k').byte, 'k');
  }
}

}  // namespace
}  // namespace zarvo
