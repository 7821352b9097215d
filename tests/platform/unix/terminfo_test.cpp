// The terminfo reader and the parameter language: against the system's own
// entries and its tput, and against files garbled on purpose.
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/unix/terminfo_entry.h"
#include "platform/unix/terminfo_parameters.h"

namespace zarvo {
namespace {

using Text = TerminfoEntry::Text;
using Number = TerminfoEntry::Number;
using Flag = TerminfoEntry::Flag;

// What the system's tput prints, or none when it fails or is not there. It
// reads no terminal of the test's: on one it would take that terminal's size
// and pad for its speed.
std::optional<std::string> Tput(const std::string& arguments) {
  FILE* pipe = ::popen(("env -u LINES -u COLUMNS tput " + arguments + " </dev/null 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char bytes[256];
  for (std::size_t n; (n = std::fread(bytes, 1, sizeof bytes, pipe)) > 0;) out.append(bytes, n);
  return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

TEST(TerminfoEntry, SystemEntriesExpandAsTputDoes) {
  if (!Tput("-T vt100 bel")) GTEST_SKIP() << "no tput here";
  struct Case {
    Text text;
    const char* name;
    std::vector<int> parameters;
  };
  const std::vector<Case> cases = {
      {Text::kCursorAddress, "cup", {0, 0}}, {Text::kCursorAddress, "cup", {5, 10}},
      {Text::kCursorAddress, "cup", {24, 79}}, {Text::kForeground, "setaf", {1}},
      {Text::kForeground, "setaf", {12}}, {Text::kForeground, "setaf", {200}},
      {Text::kBackground, "setab", {4}}, {Text::kBackground, "setab", {9}},
      {Text::kBackground, "setab", {255}}, {Text::kPlain, "sgr0", {}}, {Text::kBold, "bold", {}},
      {Text::kReverse, "rev", {}}, {Text::kClear, "clear", {}}, {Text::kBell, "bel", {}},
      {Text::kHideCursor, "civis", {}}, {Text::kNormalCursor, "cnorm", {}},
      {Text::kVeryVisibleCursor, "cvvis", {}}, {Text::kEnterAlternateScreen, "smcup", {}},
      {Text::kLeaveAlternateScreen, "rmcup", {}},
  };
  for (const char* type : {"xterm-256color", "linux", "screen", "tmux-256color", "vt100"}) {
    auto entry = TerminfoEntry::Find(type);
    ASSERT_TRUE(entry) << type;
    for (const Case& c : cases) {
      // -x: clear without the scrollback, as the view does.
      std::string arguments = std::string("-x -T ") + type + " " + c.name;
      for (int p : c.parameters) arguments += " " + std::to_string(p);
      std::string ours = entry->text(c.text);
      auto theirs = Tput(arguments);
      // tput fails for a capability the entry lacks.
      if (!theirs) {
        EXPECT_EQ(ours, "") << arguments;
        continue;
      }
      ours = WithoutPadding(ours);
      if (c.parameters.size() == 1) ours = ExpandParameters(ours, {c.parameters[0]});
      if (c.parameters.size() == 2) ours = ExpandParameters(ours, {c.parameters[0], c.parameters[1]});
      EXPECT_EQ(ours, *theirs) << arguments;
    }
    for (auto [number, name] : {std::pair{Number::kColours, "colors"}, {Number::kColumns, "cols"},
                                {Number::kLines, "lines"}}) {
      // tput says -1 for a number the entry lacks; "cols" and "lines" it
      // takes from the terminal it runs on, so only an entry's own is compared.
      std::string theirs = Tput(std::string("-T ") + type + " " + name).value_or("-1\n");
      int ours = entry->number(number);
      if (number == Number::kColours || ours >= 0) {
        EXPECT_EQ(std::to_string(ours) + "\n", theirs) << type << " " << name;
      }
    }
    for (auto [flag, name] : {std::pair{Flag::kAutoMargins, "am"}, {Flag::kEatsNewlineGlitch, "xenl"}})
      EXPECT_EQ(entry->flag(flag), Tput(std::string("-T ") + type + " " + name).has_value()) << type << " " << name;
  }
}

TEST(TerminfoParameters, TheLanguage) {
  struct Case {
    const char* capability;
    std::initializer_list<int> parameters;
    std::string expanded;
  };
  // Checked against tput with the strings compiled into an entry by tic.
  const Case cases[] = {
      {"\033[%i%p1%d;%p2%dH", {5, 10}, "\033[6;11H"},
      {"A%p1%2dB%p2%02dC%p1%3dD%p1%xE%p1%XF%p1%oG%p1%:-4dH%p1%cI", {7, 5},
       "A 7B05C  7D7E7F7G7   H\aI"},
      {"A%p1%2dB%p2%02dC%p1%3dD%p1%xE%p1%XF%p1%oG%p1%:-4dH%p1%cI", {65, 300},
       "A65B300C 65D41E41F101G65  HAI"},
      {"%p1%c", {0}, "\200"},
      {"%p1%{3}%+%d;%p1%{3}%-%d;%p1%{3}%*%d;%p1%{3}%/%d;%p1%{3}%m%d;%p1%{0}%/%d;%p1%{0}%m%d", {17},
       "20;14;51;5;2;0;0"},
      {"%p1%{6}%&%d;%p1%{6}%|%d;%p1%{6}%^%d;%p1%{6}%=%d;%p1%{6}%>%d;%p1%{6}%<%d;%p1%{0}%A%d;"
       "%p1%{0}%O%d;%p1%!%d;%p1%~%d",
       {5}, "4;7;3;0;0;1;0;1;0;-6"},
      {"%p1%{6}%&%d;%p1%{6}%|%d;%p1%{6}%^%d;%p1%{6}%=%d;%p1%{6}%>%d;%p1%{6}%<%d;%p1%{0}%A%d;"
       "%p1%{0}%O%d;%p1%!%d;%p1%~%d",
       {0}, "0;6;6;0;0;1;0;0;1;-1"},
      // An else-if chain with a conditional nested in one branch.
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%e%p1%{3}%=%t%?%p2%tthree-a%ethree-b%;%eother%;.", {1}, "one."},
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%e%p1%{3}%=%t%?%p2%tthree-a%ethree-b%;%eother%;.", {2}, "two."},
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%e%p1%{3}%=%t%?%p2%tthree-a%ethree-b%;%eother%;.", {3, 1},
       "three-a."},
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%e%p1%{3}%=%t%?%p2%tthree-a%ethree-b%;%eother%;.", {3, 0},
       "three-b."},
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%e%p1%{3}%=%t%?%p2%tthree-a%ethree-b%;%eother%;.", {9}, "other."},
      // Variables, a quoted character, %%, and %i only once.
      {"%p1%Pa%p2%PZ%gZ%ga%-%d;%'A'%c;%gb%d;%%;%i%p1%d;%p2%d;%i%p1%d", {10, 3}, "-7;A;0;%;11;4;11"},
      // An empty stack pops 0; the ninth parameter is there.
      {"%d%d%+%d;%p9%d;%p3%d", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "000;9;3"},
      {"%p1%s", {42}, "42"},
      // Garbled: what came before, and nothing read past the end.
      {"ab%", {}, "ab"}, {"ab%p", {}, "ab"}, {"ab%p0%d", {}, "ab"}, {"ab%{12", {}, "ab"},
      {"ab%'x", {}, "ab"}, {"ab%Pa", {}, "ab"}, {"ab%P!x", {}, "ab"}, {"ab%99999d", {1}, "ab"},
      {"ab%?%p1%t", {0}, "ab"}, {"ab%e", {}, "ab"}, {"%;%t%;x", {}, "x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandParameters(c.capability, c.parameters), c.expanded) << c.capability;
}

TEST(TerminfoParameters, PaddingIsDropped) {
  EXPECT_EQ(WithoutPadding("\033[H\033[J$<50>"), "\033[H\033[J");
  EXPECT_EQ(WithoutPadding("a$<2*/>b$<5.5>c"), "abc");
  // Not padding: left as it is.
  EXPECT_EQ(WithoutPadding("$<x>$<3"), "$<x>$<3");
}

// A compiled entry written by hand: the legacy format (16-bit numbers) or
// the one with 32-bit numbers.
std::string Compiled(bool wideNumbers, const std::vector<char>& flags, const std::vector<int>& numbers,
                     const std::vector<std::optional<std::string>>& texts, const std::string& names = "zt|test") {
  std::string table;
  std::vector<int> offsets;
  for (const auto& text : texts) {
    offsets.push_back(text ? static_cast<int>(table.size()) : -1);
    if (text) table += *text + '\0';
  }
  std::string bytes;
  auto put16 = [&](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  for (int value : {wideNumbers ? 01036 : 0432, static_cast<int>(names.size()) + 1,
                    static_cast<int>(flags.size()), static_cast<int>(numbers.size()),
                    static_cast<int>(texts.size()), static_cast<int>(table.size())})
    put16(value);
  bytes += names + '\0';
  bytes.append(flags.begin(), flags.end());
  if (bytes.size() % 2) bytes += '\0';
  for (int number : numbers) {
    put16(number);
    if (wideNumbers) put16(number >> 16);
  }
  for (int offset : offsets) put16(offset);
  return bytes + table;
}

// Texts up to and with the cursor address: the fewest that place the cursor.
std::vector<std::optional<std::string>> TextsWithCursorAddress(const std::string& cup) {
  std::vector<std::optional<std::string>> texts(11);
  texts[1] = "\a";
  texts[10] = cup;
  return texts;
}

TEST(TerminfoEntry, ReadsBothFormats) {
  for (bool wide : {false, true}) {
    // Booleans of odd length, so that the numbers start after a pad byte.
    auto entry = TerminfoEntry::Parse(
        Compiled(wide, {0, 1, 0, 0, 1}, {132, -1, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, wide ? 70000 : 256},
                 TextsWithCursorAddress("\033[%i%p1%d;%p2%dH")));
    ASSERT_TRUE(entry) << wide;
    EXPECT_TRUE(entry->flag(Flag::kAutoMargins));
    EXPECT_TRUE(entry->flag(Flag::kEatsNewlineGlitch));
    EXPECT_EQ(entry->number(Number::kColumns), 132);
    EXPECT_EQ(entry->number(Number::kLines), 50);
    EXPECT_EQ(entry->number(Number::kColours), wide ? 70000 : 256);
    EXPECT_EQ(entry->text(Text::kCursorAddress), "\033[%i%p1%d;%p2%dH");
    EXPECT_EQ(entry->text(Text::kBell), "\a");
    // Absent, or beyond what the entry holds.
    EXPECT_EQ(entry->text(Text::kClear), "");
    EXPECT_EQ(entry->text(Text::kForeground), "");
  }
  auto few = TerminfoEntry::Parse(Compiled(false, {1}, {80}, {}));
  ASSERT_TRUE(few);
  EXPECT_FALSE(few->flag(Flag::kAutoMargins));
  EXPECT_EQ(few->number(Number::kLines), -1);
  EXPECT_EQ(few->number(Number::kColumns), 80);
}

TEST(TerminfoEntry, GarbledFilesAreNoEntryOrLackTheCapability) {
  std::string good = Compiled(false, {0, 1}, {80, 0, 24}, TextsWithCursorAddress("\033[H"));
  // Cut anywhere, the file is no entry (the string table is its end).
  for (std::size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(TerminfoEntry::Parse(good.substr(0, length))) << length;
  std::string wrongMagic = good;
  wrongMagic[0] = 0x1B;
  EXPECT_FALSE(TerminfoEntry::Parse(wrongMagic));
  std::string negativeCount = good;
  negativeCount[9] = static_cast<char>(0x80);
  EXPECT_FALSE(TerminfoEntry::Parse(negativeCount));
  // A string offset past the table, and a last string without its end.
  std::string pastTable = good;
  // The last offset, before the table of "\a" and "\033[H" with their NULs.
  std::size_t cupOffset = good.size() - 6 - 2;
  pastTable[cupOffset] = 0x70;
  auto outside = TerminfoEntry::Parse(pastTable);
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->text(Text::kCursorAddress), "");
  EXPECT_EQ(outside->text(Text::kBell), "\a");
  std::string unended = good;
  unended.back() = 'H';
  auto open = TerminfoEntry::Parse(unended);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->text(Text::kCursorAddress), "");
}

class TerminfoPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("zarvo-terminfo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    for (const char* name : {"TERMINFO", "TERMINFO_DIRS", "HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    std::filesystem::remove_all(root_);
  }
  // An entry whose cursor address says where it was found.
  std::string place(const std::string& directory, const std::string& letterDirectory, const std::string& type,
                    const std::string& mark) {
    std::filesystem::path at = root_ / directory / letterDirectory;
    std::filesystem::create_directories(at);
    std::ofstream(at / type, std::ios::binary) << Compiled(false, {}, {}, TextsWithCursorAddress(mark));
    return (root_ / directory).string();
  }
  static std::string markOf(const std::string& type) {
    auto entry = TerminfoEntry::Find(type);
    return entry ? entry->text(Text::kCursorAddress) : "none";
  }
  std::filesystem::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TerminfoPlaces, AreSearchedInOrder) {
  std::string own = place("own", "z", "zt", "own");
  std::string home = place("home/.terminfo", "7a", "zt", "home");
  std::string first = place("first", "z", "zt", "first");
  std::string second = place("second", "y", "yt", "second");
  place("second", "z", "zt", "second");
  ::setenv("HOME", (root_ / "home").c_str(), 1);
  ::setenv("TERMINFO_DIRS", (first + "::" + second).c_str(), 1);
  ::setenv("TERMINFO", own.c_str(), 1);
  EXPECT_EQ(markOf("zt"), "own");
  ::unsetenv("TERMINFO");
  // The home directory's, under the hex digits of 'z'.
  EXPECT_EQ(markOf("zt"), "home");
  ::unsetenv("HOME");
  EXPECT_EQ(markOf("zt"), "first");
  EXPECT_EQ(markOf("yt"), "second");
  // The empty element is the system's places.
  EXPECT_NE(markOf("vt100"), "none");
  ::setenv("TERMINFO_DIRS", first.c_str(), 1);
  EXPECT_NE(markOf("vt100"), "none");
}

TEST_F(TerminfoPlaces, AGarbledFileIsPassedOverAndNamesStayInside) {
  std::string own = place("own", "v", "vt100", "own");
  std::ofstream(root_ / "own" / "v" / "vt100", std::ios::binary) << "garbage";
  ::setenv("TERMINFO", own.c_str(), 1);
  // The system's vt100, not the garbled one.
  EXPECT_EQ(markOf("vt100").substr(0, 2), "\033[");
  place("own", ".", "escape", "escaped");
  for (const char* type : {"", "../own/escape", "v/vt100"}) EXPECT_EQ(markOf(type), "none") << type;
}

}  // namespace
}  // namespace zarvo
