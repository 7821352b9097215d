// The continue prompt and the paging prompt of long output.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const std::string kMorePrompt = "More: [Enter] or [C]ontinue, or [N]onstop? ";

int PromptsIn(const std::string& sent) {
  int shown = 0;
  for (std::size_t at = sent.find(kMorePrompt); at != std::string::npos;
       at = sent.find(kMorePrompt, at + 1))
    ++shown;
  return shown;
}

class PromptsTest : public DoorTest {
 protected:
  // Pages of output that each reach a count of exactly 23 with the piece a
  // line input starts with: eleven whole lines after a cleared screen, ten
  // after the line read before. Returns how often the paging prompt was
  // shown; `reads` gets what each page's own line input read.
  int PromptsForPages(int pages, bool clearBetween = false,
                      std::vector<std::string>* reads = nullptr) {
    link.takeSent();
    Door fresh(console, opener, files, [&](Door& d) {
      d.ClearScreen();
      for (int page = 0; page < pages; ++page) {
        if (clearBetween && page > 0) d.ClearScreen();
        int lines = page == 0 || clearBetween ? 11 : 10;
        for (int line = 0; line < lines; ++line) d.Emit();
        std::string read = d.ReadLine();
        if (reads) reads->push_back(read);
      }
      throw ProgramExit{0};
    });
    fresh.Run("");
    return PromptsIn(link.sent);
  }
};

TEST_F(PromptsTest, PressEnterShowsItsThreePiecesAndTakesAnyLine) {
  link.feed("whatever\r");
  game = [this](Door& d) {
    d.ClearScreen();
    // Eleven lines would bring a line input to the paging prompt; the
    // continue line starts a page of its own.
    for (int line = 0; line < 11; ++line) d.Emit();
    link.takeSent();
    d.PressEnter();
    throw ProgramExit{0};
  };
  Run();
  EXPECT_EQ(link.sent, kWhite + "Press " + kCyan + "[ENTER]" + kWhite + " to continue...whatever\r\n");
}

TEST_F(PromptsTest, PagingPromptEndsTheLineAndAsksInYellow) {
  link.feed("\rok\r");
  game = [this](Door& d) {
    d.ClearScreen();
    for (int line = 0; line < 11; ++line) d.Emit();
    link.takeSent();
    EXPECT_EQ(d.ReadLine(), "ok");
    EXPECT_EQ(link.takeSent(), "\r\n" + kYellow + kMorePrompt + "\r\nok\r\n");
    throw ProgramExit{0};
  };
  Run();
}

TEST_F(PromptsTest, AnswerIsJudgedByItsLastCharacter) {
  // Each page's line input reads "ok" once its paging prompt is answered.
  struct Case {
    std::string typed;
    int prompts;
  };
  for (const Case& c : std::vector<Case>{{"\rok\r\rok\r", 2},
                                         {"c\rok\rC\rok\r", 2},
                                         {"n\rok\rok\r", 1},
                                         {"x\r\rok\r\rok\r", 3},
                                         {"abx\rc\rok\r\rok\r", 3},
                                         {"xn\rok\rok\r", 1},
                                         {"nx\rn\rok\rok\r", 2}}) {
    SCOPED_TRACE(c.typed);
    link.feed(c.typed);
    std::vector<std::string> reads;
    EXPECT_EQ(PromptsForPages(2, false, &reads), c.prompts);
    EXPECT_EQ(reads, (std::vector<std::string>{"ok", "ok"}));
    while (link.hasInput()) link.readChar();
  }
}

TEST_F(PromptsTest, NonStopLastsUntilTheNextClearScreen) {
  link.feed("n\rok\r\rok\r");
  EXPECT_EQ(PromptsForPages(2, /*clearBetween=*/true), 2);
}

TEST_F(PromptsTest, StackedAnswerAnswersThePagingPrompt) {
  link.feed("go;c;ok;n;ok;ok\r");
  std::vector<std::string> reads;
  game = [&](Door& d) {
    EXPECT_EQ(d.ReadLine(), "go");
    d.ClearScreen();
    for (int page = 0; page < 3; ++page) {
      for (int line = 0; line < (page == 0 ? 11 : 10); ++line) d.Emit();
      reads.push_back(d.ReadLine());
    }
    throw ProgramExit{0};
  };
  Run();
  // The third page asks nothing: the stacked "n" made the output non-stop.
  EXPECT_EQ(reads, (std::vector<std::string>{"ok", "ok", "ok"}));
  EXPECT_EQ(PromptsIn(link.sent), 2);
  EXPECT_EQ(console.now(), 0.0);
}

TEST_F(PromptsTest, NonStopPagesSendOnlyTheirOwnLines) {
  link.feed("n\rok\rok\r");
  game = [this](Door& d) {
    d.ClearScreen();
    for (int line = 0; line < 11; ++line) d.Emit();
    d.ReadLine();
    link.takeSent();
    for (int line = 0; line < 10; ++line) d.Emit();
    EXPECT_EQ(d.ReadLine(), "ok");
    std::string lines;
    for (int line = 0; line < 10; ++line) lines += "\r\n";
    EXPECT_EQ(link.takeSent(), lines + "ok\r\n");
    throw ProgramExit{0};
  };
  Run();
}

}  // namespace
}  // namespace zarvo
