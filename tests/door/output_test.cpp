// Output to both screens: the caller's exact bytes, the local window and
// colours, and the line counting that decides the paging prompt.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

using OutputTest = DoorTest;

TEST_F(OutputTest, ColourRoutinesSendTheirSequenceThenTheText) {
  struct Case {
    Colour colour;
    std::string sequence;
    int fg, bg;
  };
  std::vector<Case> cases = {
      {Colour::kWhite, "\x1b[1;37;40m", 15, 0},     {Colour::kYellow, "\x1b[1;33;40m", 14, 0},
      {Colour::kCyan, "\x1b[1;36;40m", 11, 0},      {Colour::kBlue, "\x1b[1;34;40m", 9, 0},
      {Colour::kRed, "\x1b[1;31;40m", 12, 0},       {Colour::kWhiteOnBlue, "\x1b[1;37;44m", 15, 1},
      {Colour::kWhiteOnRed, "\x1b[1;37;41m", 15, 4}};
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
        d.Say(c.colour, "Hi");
        sent.push_back(link.takeSent());
        attrs.push_back(d.screen().cell(d.screen().cursorRow(), d.screen().cursorCol() - 1).attr);
      }
      // Nothing of the pieces is left to go out again with the line end.
      d.Emit();
      EXPECT_EQ(link.takeSent(), "\r\n");
      throw ProgramExit{0};
    });
    run.Run("");
    ASSERT_EQ(sent.size(), cases.size());
    ASSERT_EQ(attrs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(sent[i], (graphics == std::string("GR") ? cases[i].sequence : "") + "Hi") << i;
      EXPECT_EQ(attrs[i], MakeAttribute(cases[i].fg, cases[i].bg)) << i;
    }
  }
}

TEST_F(OutputTest, EmitEndsTheLineWithCrLfAfterItsPieces) {
  game = [this](Door& d) {
    d.Emit();
    EXPECT_EQ(link.takeSent(), "\r\n");
    d.Say(Colour::kWhite, "By");
    d.Say(Colour::kYellow, "e");
    EXPECT_EQ(link.takeSent(), kWhite + "By" + kYellow + "e");
    d.Emit();
    EXPECT_EQ(link.takeSent(), "\r\n");
    throw ProgramExit{0};
  };
  Run();
}

// A whole line counts two and the piece a line input starts with one; the
// paging prompt comes when the count is exactly 23, so twelve lines alone
// pass it by and eleven lines before an input reach it.
TEST_F(OutputTest, WholeLinesCountTwoAndTheInputsPieceOne) {
  for (int lines : {12, 11}) {
    SCOPED_TRACE(lines);
    link.takeSent();
    link.feed("\r\r");
    Door run(console, opener, files, [lines](Door& d) {
      d.ClearScreen();
      for (int i = 0; i < lines; ++i) d.Emit();
      if (lines == 11) d.ReadLine();
      throw ProgramExit{0};
    });
    run.Run("");
    EXPECT_EQ(link.sent.find("More") != std::string::npos, lines == 11);
    while (link.hasInput()) link.readChar();
  }
}

TEST_F(OutputTest, ClearScreenSendsFormFeedAndClearsOnlyTheTextWindow) {
  game = [this](Door& d) {
    d.Say(Colour::kWhite, "old text");
    d.Emit();
    link.takeSent();
    d.ClearScreen();
    EXPECT_EQ(link.takeSent(), "\f\r\n");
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
    for (int i = 1; i <= 30; ++i) {
      d.Say(Colour::kWhite, "line " + std::to_string(i));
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
    d.Say(Colour::kYellow, "Hello");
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
