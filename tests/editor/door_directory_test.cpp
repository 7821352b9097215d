// zarvocfg --init's layout: the fresh combination, the questions of DOOR.CFG
// and their defaults, and the files it keeps.
#include "editor/door_directory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/unix/real_files.h"
#include "tests/support/temp_dir.h"

namespace zarvo {
namespace {

// Draws the given numbers in turn.
std::function<int()> Numbers(std::vector<int> numbers) {
  auto next = std::make_shared<std::size_t>(0);
  return [numbers, next]() { return numbers[(*next)++ % numbers.size()]; };
}

struct Layout {
  bool done;
  std::string out, err;
};

Layout LayOut(const std::string& directory, std::istream* answers, std::function<int()> draw) {
  std::ostringstream out, err;
  bool done = LayOutDoorDirectory({SystemFileSystem(), directory, answers, std::move(draw)}, out, err);
  return {done, out.str(), err.str()};
}

TEST(DoorDirectory, NeverGivesTheSampleCombination) {
  TempDir dir;
  Layout layout = LayOut(dir.path(), nullptr, Numbers({17, 42, 73, 5, 99, 1}));
  ASSERT_TRUE(layout.done) << layout.err;
  EXPECT_EQ(dir.read("ZARVO.DAT"), "5\r\n99\r\n1\r\nGold Bars\r\nY\r\nN\r\n10\r\n");
  EXPECT_NE(layout.out.find("the combination is 5 99 1"), std::string::npos) << layout.out;
}

TEST(DoorDirectory, AnswersGoThroughTheLinesRulesAndEmptyOnesTakeTheDefaults) {
  TempDir dir;
  // Line 1 refuses 9 and takes 2; a path keeps its case; line 6 picks 19200
  // by its key; line 7 refuses 16; the answers end after line 8.
  std::istringstream answers("9\n2\n/Srv/Node1/\nBoard\n\n\n7\n16\n3\n4\n");
  Layout layout = LayOut(dir.path(), &answers, Numbers({1, 2, 3}));
  ASSERT_TRUE(layout.done) << layout.err;
  std::string d = dir.path() + "/";
  EXPECT_EQ(dir.read("DOOR.CFG"), "2\r\n/Srv/Node1/\r\nBoard\r\nThe\r\nSysop\r\n19200\r\n3\r\n4\r\n" + d +
                                      "\r\n" + d + "BULLETIN.TXT\r\n" + d + "BULLETIN.ANS\r\n5\r\n");
  EXPECT_NE(layout.out.find("> Name of the BBS information file <"), std::string::npos);
  EXPECT_NE(layout.out.find("Enter your selection: [1] "), std::string::npos);
}

TEST(DoorDirectory, KeepsEveryFileThatIsThereInAnyCase) {
  TempDir dir;
  dir.writeLines("zarvo.dat", {"8", "8", "8", "Mine", "N", "N", "3"});
  dir.writeLines("Lockout.Lst", {"SOMEONE"});
  Layout layout = LayOut(dir.path(), nullptr, Numbers({4}));
  ASSERT_TRUE(layout.done) << layout.err;
  EXPECT_EQ(dir.read("zarvo.dat"), "8\r\n8\r\n8\r\nMine\r\nN\r\nN\r\n3\r\n");
  EXPECT_EQ(dir.read("Lockout.Lst"), "SOMEONE\r\n");
  EXPECT_FALSE(dir.exists("ZARVO.DAT"));
  EXPECT_FALSE(dir.exists("LOCKOUT.LST"));
  EXPECT_EQ(layout.out.find("combination is"), std::string::npos);
  EXPECT_EQ(dir.read("ZARVO.SYS"), "CLOSED\r\n");
}

TEST(DoorDirectory, ADirectoryThatCannotBeMadeIsAnErrorAndWritesNothing) {
  TempDir dir;
  dir.write("plain", "a file");
  Layout layout = LayOut(dir.path() + "/plain/door", nullptr, Numbers({4}));
  EXPECT_FALSE(layout.done);
  EXPECT_NE(layout.err.find("zarvocfg: "), std::string::npos);
  EXPECT_EQ(dir.read("plain"), "a file");
}

}  // namespace
}  // namespace zarvo
