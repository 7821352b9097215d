// Output to both screens: the caller's exact bytes, the local window and
// colours, and the line counting that decides the paging prompt.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

using OutputTest = DoorTest;

TEST_F(OutputTest, ColourRoutinesSendTheirSequenceThenTheText) {
  struct Case {
    void (Door::*say)();
    std::string sequence;
    int fg, bg;
  };
  std::vector<Case> cases = {{&Door::SayWhite, "\x1b[1;37;40m", 15, 0},
                             {&Door::SayYellow, "\x1b[1;33;40m", 14, 0},
                             {&Door::SayCyan, "\x1b[1;36;40m", 11, 0},
                             {&Door::SayBlue, "\x1b[1;34;40m", 9, 0},
                             {&Door::SayRed, "\x1b[1;31;40m", 12, 0},
                             {&Door::SayWhiteOnBlue, "\x1b[1;37;44m", 15, 1},
                             {&Door::SayWhiteOnRed, "\x1b[1;37;41m", 15, 4}};
  for (const char* graphics : {"GR", "NG"}) {
    DoorSysCaller caller;
    caller.graphics = graphics;
    dir.writeLines("DOOR.SYS", DoorSysLines(caller));
    std::vector<std::string> sent;
    std::vector<std::uint8_t> attrs;
    FakeConsole pc;
    pc.attach(&link);
    Door run(pc, opener, files, [&](Door& d) {
      for (const Case& c : cases) {
        d.outText = "Hi";
        (d.*c.say)();
        sent.push_back(link.takeSent());
        attrs.push_back(d.screen().cell(d.screen().cursorRow(), d.screen().cursorCol() - 1).attr);
        EXPECT_TRUE(d.outText.empty());
        EXPECT_TRUE(d.remotePrefix.empty());
      }
      throw ProgramExit{0};
    });
    run.Run("");
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(sent[i], (graphics == std::string("GR") ? cases[i].sequence : "") + "Hi") << i;
      EXPECT_EQ(attrs[i], MakeAttribute(cases[i].fg, cases[i].bg)) << i;
    }
  }
}

TEST_F(OutputTest, EmitEndsTheLineWithCrLfAfterThePendingPrefix) {
  game = [this](Door& d) {
    d.Emit();
    EXPECT_EQ(link.takeSent(), "\r\n");
    d.outText = "Bye";
    d.remotePrefix = "\a";
    d.Emit();
    EXPECT_EQ(link.takeSent(), "\aBye\r\n");
    d.outText = "piece";
    d.noLineEnd = true;
    d.Emit();
    EXPECT_EQ(link.takeSent(), "piece");
    EXPECT_FALSE(d.noLineEnd);
    EXPECT_TRUE(d.outText.empty());
    throw ProgramExit{0};
  };
  Run();
}

TEST_F(OutputTest, WholeLinesCountTwoAndPiecesOne) {
  game = [](Door& d) {
    d.ClearScreen();
    for (int i = 0; i < 12; ++i) d.Emit();
    EXPECT_EQ(d.lineCount, 24);
    d.lineCount = 0;
    d.noLineEnd = true;
    d.Emit();
    EXPECT_EQ(d.lineCount, 1);
    throw ProgramExit{0};
  };
  Run();
  EXPECT_EQ(link.sent.find("More"), std::string::npos);
}

TEST_F(OutputTest, ClearScreenSendsFormFeedAndClearsOnlyTheTextWindow) {
  game = [this](Door& d) {
    d.outText = "old text";
    d.Emit();
    d.lineCount = 7;
    d.nonStop = true;
    link.takeSent();
    d.ClearScreen();
    EXPECT_EQ(link.takeSent(), "\f\r\n");
    EXPECT_EQ(d.lineCount, 0);
    EXPECT_FALSE(d.nonStop);
    throw ProgramExit{0};
  };
  Run();
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(Row(1).substr(0, 14), " Combination: ");
  EXPECT_EQ(Row(24).substr(0, 9), " JOHN DOE");
  EXPECT_EQ(console.screen().cursorRow(), 2);
}

TEST_F(OutputTest, TextWindowScrollsAtRow23AndLeavesTheSysopLines) {
  game = [](Door& d) {
    d.ClearScreen();
    d.nonStop = true;
    for (int i = 1; i <= 30; ++i) {
      d.outText = "line " + std::to_string(i);
      d.SayWhite();
      d.Emit();
    }
    throw ProgramExit{0};
  };
  Run();
  EXPECT_EQ(Row(22), "line 30");
  EXPECT_EQ(Row(2), "line 10");
  EXPECT_EQ(Row(23), "");
  EXPECT_EQ(Row(1).substr(0, 14), " Combination: ");
  EXPECT_EQ(Row(24).substr(0, 9), " JOHN DOE");
}

TEST_F(OutputTest, LocalTestModeSendsNothingAndShowsEverythingLocally) {
  game = [](Door& d) {
    d.ClearScreen();
    d.outText = "Hello";
    d.SayYellow();
    d.Emit();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run("LOCAL"), 0);
  EXPECT_EQ(opener.opened, 0);
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Row(2), "Hello");
  EXPECT_EQ(console.screen().cell(2, 1).attr, MakeAttribute(14, 0));
  EXPECT_EQ(Row(4), " Now Returning to Test Board BBS. . . .");
}

TEST_F(OutputTest, CallersBytesReachTheLocalScreenOnlyAsGlyphs) {
  link.feed(std::string("\x1b[2J\x9b\xdb\r", 8));
  game = [](Door& d) {
    d.ClearScreen();
    d.ReadLine();
    throw ProgramExit{0};
  };
  Run();
  // The sequence is taken out whole; the high bytes are glyphs.
  EXPECT_EQ(Row(2), "\x9b\xdb");
}

}  // namespace
}  // namespace zarvo
