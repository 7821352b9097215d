// The continue prompt and the paging prompt of long output.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const std::string kMorePrompt = "More: [Enter] or [C]ontinue, or [N]onstop? ";

class PromptsTest : public DoorTest {
 protected:
  // Output that reaches a count of exactly 23 twice: a piece without line
  // end, then eleven whole lines, twice over. Returns how often the paging
  // prompt was shown.
  int PromptsForTwoPages(bool clearBetween = false) {
    link.takeSent();
    Door fresh(console, opener, files, [clearBetween](Door& d) {
      d.ClearScreen();
      for (int page = 0; page < 2; ++page) {
        if (clearBetween && page == 1) d.ClearScreen();
        d.noLineEnd = true;
        d.Emit();
        for (int line = 0; line < 11; ++line) d.Emit();
      }
      throw ProgramExit{0};
    });
    fresh.Run("");
    int shown = 0;
    for (std::size_t at = link.sent.find(kMorePrompt); at != std::string::npos;
         at = link.sent.find(kMorePrompt, at + 1))
      ++shown;
    return shown;
  }
};

TEST_F(PromptsTest, PressEnterShowsItsThreePiecesAndTakesAnyLine) {
  link.feed("whatever\r");
  game = [this](Door& d) {
    link.takeSent();
    d.lineCount = 9;
    d.PressEnter();
    EXPECT_EQ(d.lineCount, 2);
    throw ProgramExit{0};
  };
  Run();
  EXPECT_EQ(link.sent, kWhite + "Press " + kCyan + "[ENTER]" + kWhite + " to continue...whatever\r\n");
}

TEST_F(PromptsTest, PagingPromptEndsTheLineAndAsksInYellow) {
  link.feed("\r");
  game = [this](Door& d) {
    d.ClearScreen();
    d.noLineEnd = true;
    d.Emit();
    for (int line = 0; line < 10; ++line) d.Emit();
    link.takeSent();
    d.Emit();
    EXPECT_EQ(link.takeSent(), "\r\n\r\n" + kYellow + kMorePrompt + "\r\n");
    EXPECT_EQ(d.lineCount, 0);
    throw ProgramExit{0};
  };
  Run();
}

TEST_F(PromptsTest, AnswerIsJudgedByItsLastCharacter) {
  struct Case {
    std::string typed;
    int prompts;
  };
  for (const Case& c : std::vector<Case>{{"\r\r", 2},
                                         {"c\rC\r", 2},
                                         {"n\r", 1},
                                         {"x\r\r\r", 3},
                                         {"abx\rc\r\r", 3},
                                         {"xn\r", 1},
                                         {"nx\rn\r", 2}}) {
    SCOPED_TRACE(c.typed);
    link.feed(c.typed);
    EXPECT_EQ(PromptsForTwoPages(), c.prompts);
    while (link.hasInput()) link.readChar();
  }
}

TEST_F(PromptsTest, NonStopLastsUntilTheNextClearScreen) {
  link.feed("n\r\r");
  EXPECT_EQ(PromptsForTwoPages(/*clearBetween=*/true), 2);
}

TEST_F(PromptsTest, StackedAnswerAnswersThePagingPrompt) {
  link.feed("go;c;n\r");
  game = [](Door& d) {
    d.ReadLine();
    EXPECT_EQ(d.inputLine, "go");
    d.ClearScreen();
    for (int page = 0; page < 2; ++page) {
      d.noLineEnd = true;
      d.Emit();
      for (int line = 0; line < 11; ++line) d.Emit();
    }
    EXPECT_TRUE(d.nonStop);
    EXPECT_EQ(d.typeAhead, "");
    throw ProgramExit{0};
  };
  Run();
  EXPECT_EQ(console.now(), 0.0);
}

TEST_F(PromptsTest, MoreCheckWithNonStopOnlyResetsTheCount) {
  game = [this](Door& d) {
    d.nonStop = true;
    d.lineCount = 23;
    link.takeSent();
    d.MoreCheck();
    EXPECT_EQ(d.lineCount, 0);
    EXPECT_EQ(link.sent, "");
    throw ProgramExit{0};
  };
  Run();
}

}  // namespace
}  // namespace zarvo
