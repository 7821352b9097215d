// Reading the game's files: the number lines, the switches, the safe state
// and the failures that must reach the fatal-error trap.
#include "game/game_files.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/run_error.h"
#include "platform/unix/real_files.h"
#include "tests/support/error_code_of.h"
#include "tests/support/temp_dir.h"

namespace zarvo {
namespace {

class GameFilesTest : public ::testing::Test {
 protected:
  // ZARVO.DAT with the given lines in place of the defaults.
  GameSettings ReadSettings(std::vector<std::string> lines) {
    dir.writeLines("ZARVO.DAT", lines);
    return ReadGameSettings(files);
  }
  TempDir dir;
  DosFiles files{SystemFileSystem(), dir.path()};
};

TEST_F(GameFilesTest, SettingsKeepEveryLineAsWritten) {
  GameSettings s = ReadSettings({"12", "34", "56", " Gold Bars! ", "Y", "n", "500"});
  EXPECT_EQ(s.combination, (std::array<std::int16_t, 3>{12, 34, 56}));
  EXPECT_EQ(s.contents, " Gold Bars! ");
  EXPECT_TRUE(s.StethoscopeWorks());
  EXPECT_FALSE(s.ScramblerOn());
  EXPECT_EQ(s.alarmLimit, 500);
}

TEST_F(GameFilesTest, CombinationNumbersOffTheDialBecomeOne) {
  struct Case {
    const char* line;
    std::int16_t loaded;
  } cases[] = {{"0", 1},    {"-5", 1},  {"150", 1}, {"99", 99}, {" 42", 42}, {"1", 1},
               {"100", 1},  {"12abc", 12}, {"5.5", 5}, {"", 1},  {"abc", 1}, {"+7", 7}};
  for (const Case& c : cases) {
    GameSettings s = ReadSettings({c.line, c.line, c.line, "", "N", "N", "3"});
    EXPECT_EQ(s.combination, (std::array<std::int16_t, 3>{c.loaded, c.loaded, c.loaded}))
        << "line " << c.line;
  }
}

TEST_F(GameFilesTest, AlarmLimitHasNoRangeCheck) {
  for (auto [line, limit] : {std::pair{"0", 0}, {"-3", -3}, {"32767", 32767}, {"-32768", -32768}}) {
    EXPECT_EQ(ReadSettings({"1", "2", "3", "", "N", "N", line}).alarmLimit, limit) << line;
  }
}

TEST_F(GameFilesTest, SwitchesFollowTheirOwnRules) {
  struct Case {
    const char* line;
    bool stethoscope, scrambler;
  } cases[] = {{"Y", true, true},    {"y", true, true},    {"N", false, false},
               {"yes", false, false}, {"YES", false, false}, {"Y ", false, false},
               {"", false, false}};
  for (const Case& c : cases) {
    GameSettings s = ReadSettings({"1", "2", "3", "", c.line, c.line, "3"});
    EXPECT_EQ(s.StethoscopeWorks(), c.stethoscope) << '"' << c.line << '"';
    EXPECT_EQ(s.ScramblerOn(), c.scrambler) << '"' << c.line << '"';
  }
}

TEST_F(GameFilesTest, NumberLinesBeyondSixteenBitsOverflow) {
  for (const char* line : {"32768", "-32769", "99999999999999999999", "  40000x"}) {
    EXPECT_EQ(ErrorCodeOf([&] { ReadSettings({line, "2", "3", "", "N", "N", "3"}); }),
              error_code::kOverflow)
        << line;
    EXPECT_EQ(ErrorCodeOf([&] { ReadSettings({"1", "2", "3", "", "N", "N", line}); }),
              error_code::kOverflow)
        << line;
  }
}

TEST_F(GameFilesTest, MissingOrShortFilesFail) {
  EXPECT_EQ(ErrorCodeOf([&] { ReadGameSettings(files); }), error_code::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { ReadSafeState(files); }), error_code::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { ReadLastPlayer(files); }), error_code::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { ReadSettings({"1", "2", "3", "prize", "Y", "N"}); }),
            error_code::kInputPastEnd);
  dir.write("LASTPLAY.DAT", "");
  EXPECT_EQ(ErrorCodeOf([&] { ReadLastPlayer(files); }), error_code::kInputPastEnd);
}

TEST_F(GameFilesTest, SafeStateIsTheFirstLineUpperCased) {
  struct Case {
    const char* bytes;
    const char* state;
  } cases[] = {{"OPEN\r\n", "OPEN"},     {"open\r\n", "OPEN"},   {"Open", "OPEN"},
               {"\r\nOPEN\r\n", ""},     {"CLOSED \r\n", "CLOSED "}, {"OPEN\nmore\n", "OPEN"}};
  for (const Case& c : cases) {
    dir.write("zarvo.sys", c.bytes);
    EXPECT_EQ(ReadSafeState(files), c.state) << c.bytes;
  }
}

TEST_F(GameFilesTest, WritesReplaceTheWholeFileWithOneLine) {
  dir.write("ZARVO.SYS", "CLOSED\r\nleft over\r\n");
  EXPECT_TRUE(ClaimChampion(files));
  EXPECT_EQ(dir.read("ZARVO.SYS"), "OPEN\r\n");
  // An open safe has its champion already.
  dir.write("ZARVO.SYS", "open\r\n");
  EXPECT_FALSE(ClaimChampion(files));
  EXPECT_EQ(dir.read("ZARVO.SYS"), "open\r\n");
  MarkSafeClosed(files);
  EXPECT_EQ(dir.read("ZARVO.SYS"), "CLOSED\r\n");
  dir.write("lastplay.dat", "EARLIER CALLER\r\n");
  StoreLastPlayer(files, "JOHN DOE");
  EXPECT_EQ(dir.read("lastplay.dat"), "JOHN DOE\r\n");
  EXPECT_EQ(ReadLastPlayer(files), "JOHN DOE");
}

TEST_F(GameFilesTest, AnyBytesReadWithoutHarm) {
  std::mt19937 random(7);
  const std::string alphabet = " +-.0123456789abcYyN\t\x1a\xff\x80;";
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> lines(7);
    for (auto& line : lines) {
      std::size_t length = random() % 12;
      for (std::size_t i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
    }
    try {
      GameSettings s = ReadSettings(lines);
      for (int number : s.combination) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 99);
      }
      EXPECT_EQ(s.contents, lines[3]);
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), error_code::kOverflow);
    }
  }
}

}  // namespace
}  // namespace zarvo
