#include "platform/telnet.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/byte_parsers.h"

namespace zarvo {
namespace {

// What the door reads of the bytes.
std::string Filtered(const std::string& bytes) { return FedByteByByte<TelnetInput>(bytes); }

struct InputCase {
  const char* what;
  std::string in, out;
};

TEST(TelnetInput, TakesCommandsOutAndKeepsTheData) {
  using namespace std::string_literals;
  const InputCase cases[] = {
      {"plain text", "17 42\r", "17 42\r"},
      {"every byte but IAC", "\x01\x1b[A\x7f\xfe"s, "\x01\x1b[A\x7f\xfe"s},
      {"IAC IAC is one 0xFF", "a\xff\xff" "b", "a\xff" "b"},
      {"WILL ECHO", "a\xff\xfb\x01" "b", "ab"},
      {"WONT, DO, DONT with options", "\xff\xfc\x03\xff\xfd\x18\xff\xfe\x1f" "x", "x"},
      {"an option byte of 0xFF is the option", "\xff\xfd\xff" "y", "y"},
      {"NOP, GA, AYT, BREAK", "1\xff\xf1" "2\xff\xf9" "3\xff\xf6" "4\xff\xf3", "1234"},
      {"NAWS subnegotiation", "\xff\xfa\x1f\x00\x50\x00\x19\xff\xf0" "ok"s, "ok"},
      {"a 0xFF inside a subnegotiation", "\xff\xfa\x18\xff\xff\x41\xff\xf0" "z", "z"},
      {"a command breaking off a subnegotiation", "\xff\xfa\x18" "abc\xff\xfb\x01" "d", "d"},
      {"CR NUL is one Enter", "1\r\x00" "2"s, "1\r2"},
      {"CR LF is one Enter", "1\r\n2", "1\r2"},
      {"a lone LF stays", "1\n2", "1\n2"},
      {"CR CR LF", "\r\r\n", "\r\r"},
      {"IAC right after CR", "\r\xff\xff", "\r\xff"},
      {"an unfinished command at the end", "ab\xff\xfb", "ab"},
  };
  for (const InputCase& c : cases) EXPECT_EQ(Filtered(c.in), c.out) << c.what;
}

TEST(TelnetInput, ACommandSplitAcrossReadsIsStillTakenOut) {
  TelnetInput input;
  std::string data;
  using namespace std::string_literals;
  for (const std::string& part : {"a\xff"s, "\xfd"s, "\x01" "b\r"s, "\0"s, "c"s})
    for (char byte : part)
      if (auto kept = input.push(byte)) data += *kept;
  EXPECT_EQ(data, "ab\rc");
}

TEST(TelnetInput, AnyBytesAtAllLeaveTheFilterWorking) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) & 0xff);
  TelnetInput input;
  for (char byte : junk) input.push(byte);
  // Whatever state the junk left, a finished subnegotiation end and plain
  // text come through.
  std::string data;
  for (char byte : std::string("\xff\xf0\xff\xf1ok"))
    if (auto kept = input.push(byte)) data += *kept;
  EXPECT_EQ(data.substr(data.size() - 2), "ok");
}

TEST(TelnetEscaped, DoublesEvery0xFFAndNothingElse) {
  using namespace std::string_literals;
  EXPECT_EQ(TelnetEscaped(""), "");
  EXPECT_EQ(TelnetEscaped("Board \xff Name\r\n"), "Board \xff\xff Name\r\n");
  EXPECT_EQ(TelnetEscaped("\xff\xff"), "\xff\xff\xff\xff");
  EXPECT_EQ(TelnetEscaped("\x00\xfe\xfb\r"s), "\x00\xfe\xfb\r"s);
  // What goes out reads back as what was sent.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  all.erase(all.find('\r'), 1);  // CR takes a NUL or LF with it on the way back
  EXPECT_EQ(Filtered(TelnetEscaped(all)), all);
}

}  // namespace
}  // namespace zarvo
