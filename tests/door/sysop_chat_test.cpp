// The sysop's chat (F7): what each side sees, the caller's stopped clock
// (the shell, by contrast, lets it run), the time a waiting line gets
// afterwards, and the chat as a trapped event.
#include <algorithm>

#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const PcKey kF7 = SpecialKey(scan::kF7), kF10 = SpecialKey(scan::kF10),
            kUp = SpecialKey(scan::kUp), kEsc = PcKey("\x1b");
const std::string kBanner = "              [Chat now active!  System Operator press ESC to end]";
const std::string kChatStart = "\f\r\nCHAT now active...\r\n\r\n";
const std::string kChatEnd =
    "\r\n" + kWhite + "End CHAT Mode........  Press [ENTER] to continue...\r\n";
constexpr long kCallEnd = 36000 + 29 * 60;  // 30 minutes granted at 10:00:00

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

class SysopChatTest : public DoorTest {
 protected:
  // A game that reads one line and goes back to the BBS.
  GameEntry ReadOneLine(std::string* line = nullptr, std::string* sent = nullptr) {
    return [this, line, sent](Door& d) {
      d.ClearScreen();
      link.takeSent();
      const std::string& read = d.ReadLine();
      if (line) *line = read;
      if (sent) *sent = link.takeSent();
      d.ExitToBbs();
    };
  }
  void SetTimeoutMinutes(const std::string& minutes) {
    auto config = DefaultConfig();
    config[11] = minutes;
    dir.writeLines("DOOR.CFG", config);
  }
  // What a chat shows of the caller's typing: the sysop's row 6 while the
  // chat is open, and what the caller's line got. The chat opens at 2 s,
  // `typed` comes a second apart from 3 s, Esc ends the chat at 5 s.
  struct ChatSeen {
    std::string row6, sent;
  };
  ChatSeen ChatTyped(const std::vector<std::string>& typed) {
    console.press(kF7, 2);
    for (std::size_t i = 0; i < typed.size(); ++i) link.feed(typed[i], 3 + static_cast<double>(i));
    console.press(kEsc, 5);
    link.feed("\r", 6);
    ChatSeen seen{"unread", ""};
    door.WatchEndRequest([&] {
      if (console.now() < 5) seen.row6 = Row(6);
      return false;
    });
    game = ReadOneLine(nullptr, &seen.sent);
    EXPECT_EQ(Run(), 0);
    return seen;
  }
  // The fake time at which each chat opened, seen at the carrier watch.
  void RecordChatStarts(std::vector<double>& starts) {
    door.WatchEndRequest([this, &starts] {
      if (Count(link.sent, "CHAT now active...") > starts.size()) starts.push_back(console.now());
      return false;
    });
  }
};

TEST_F(SysopChatTest, AUtf8CallersCharacterReachesTheChatAsOne) {
  door.terminalSetting = TerminalSetting::kUtf8;
  // \xe2\x82\xac is a euro sign, which code page 437 lacks.
  const ChatSeen seen = ChatTyped({"\xc3\xa9\xe2\x82\xac!"});
  EXPECT_EQ(seen.row6, "\x82!");
  EXPECT_NE(seen.sent.find(kCyan + "\xc3\xa9" + kCyan + "!"), std::string::npos);
}

// Under a BBS that converts the door's code page 437 for a UTF-8 caller, the
// caller's typing still arrives as UTF-8.
TEST_F(SysopChatTest, InCodePage437AUtf8CharacterIsOneKeyAndALoneLeadByteIsNotHeldForEver) {
  // The last \xc3 is a typed \u251c, and nothing after it.
  const ChatSeen seen = ChatTyped({"caf\xc3\xa9 \xc2\xbd", "\xc3"});
  EXPECT_EQ(seen.row6, "caf\x82 \xab\xc3");
  EXPECT_NE(seen.sent.find(kCyan + "\x82" + kCyan + " " + kCyan + "\xab" + kCyan + "\xc3"), std::string::npos);
}

TEST_F(SysopChatTest, BothSidesTypingReachesBothScreensInTheirColours) {
  console.press(kF7, 2);
  link.feed("hi\x7f\x1b[A\r", 3);  // DEL erases, a cursor key is taken out
  // A special key is sent as its two codes.
  for (PcKey key : {PcKey("o"), PcKey("k"), PcKey("\b"), SpecialKey(scan::kF1), PcKey("\r")})
    console.press(key, 4);
  console.press(kEsc, 5);
  link.feed("\r", 6);
  struct Shown {
    std::string banner, row6, row7;
    std::uint8_t bannerStart = 0, bannerEnd = 0, callerAttr = 0, sysopAttr = 0;
    int windowTop = 0;
  } shown;
  std::string bannerAfter = "unread", nameAfter;
  int windowTopAfter = 0;
  door.WatchEndRequest([&] {
    if (console.now() == 6) {
      bannerAfter = Row(3);
      nameAfter = Row(24).substr(0, 26);
      windowTopAfter = console.screen().windowTop();
    }
    if (console.now() < 5) {
      const CellScreen& s = console.screen();
      shown = {Row(3), Row(6), Row(7), s.cell(3, 1).attr, s.cell(3, 80).attr,
               s.cell(6, 2).attr, s.cell(7, 1).attr, s.windowTop()};
    }
    return false;
  });
  std::string line = "unread", sent;
  game = ReadOneLine(&line, &sent);
  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(sent, kChatStart + kCyan + "h" + kCyan + "i" + "\b \b" + kCyan +
                      "\r\n" + kWhite + "o" + kWhite + "k" + "\b \b" + kWhite + std::string("\0;", 2) +
                      kWhite + "\r\n" +
                      kChatEnd + "\r\n" + "\r\n");
  EXPECT_EQ(line, "");  // the caller's chat never reaches the waiting line
  EXPECT_EQ(shown.banner, kBanner);
  EXPECT_EQ(shown.bannerStart, MakeAttribute(15, 1));
  EXPECT_EQ(shown.bannerEnd, MakeAttribute(15, 1));
  EXPECT_EQ(shown.windowTop, 4);
  EXPECT_EQ(shown.row6, "h");
  EXPECT_EQ(shown.callerAttr, MakeAttribute(11, 0));
  EXPECT_EQ(shown.row7, std::string("o\0;", 3));
  EXPECT_EQ(shown.sysopAttr, MakeAttribute(15, 0));
  // After the chat: the sysop lines and the usual window again.
  EXPECT_EQ(bannerAfter, "");
  EXPECT_EQ(windowTopAfter, 2);
  EXPECT_EQ(nameAfter, " JOHN DOE on at 2400 Baud ");
}

TEST_F(SysopChatTest, TenMinuteChatLeavesTheCallersTimeAsItWas) {
  for (int ups : {0, 1}) {
    SCOPED_TRACE(ups);
    FakeConsole pc;
    pc.attach(&link);
    pc.press(kF7, 60);
    if (ups) pc.press(kUp, 300);  // given during the chat, it still counts
    link.feed("x", 650);
    pc.press(kEsc, 660);
    link.feed("\r", 700);
    std::string bannerLate;
    int windowTopLate = 0;
    Door run(pc, opener, files, ReadOneLine());
    run.WatchEndRequest([&] {
      if (pc.now() == 650) {
        bannerLate = pc.screen().rowText(3).substr(0, kBanner.size());
        windowTopLate = pc.screen().windowTop();
      }
      return false;
    });
    EXPECT_EQ(run.Run(""), 0);
    EXPECT_EQ(run.call.callEndSec, kCallEnd + 600 + 60 * ups);
    EXPECT_EQ(link.takeSent().find("minutes remaining"), std::string::npos);
    // Nine new minute figures later the chat still has its window.
    EXPECT_EQ(bannerLate, kBanner);
    EXPECT_EQ(windowTopLate, 4);
    // The wait sleeps about once a second; it never spins.
    EXPECT_LE(pc.sleeps, 720);
  }
}

TEST_F(SysopChatTest, ShellUnlikeTheChatLetsTheCallersTimeRunOut) {
  console.onShell = [this] { console.advance(30 * 60); };
  console.press(kF10, 3);
  game = ReadOneLine();
  EXPECT_EQ(Run(), 0);
  // The first output after the shell ends the call.
  EXPECT_NE(link.sent.find(kWhite + "* Time Limit Exceeded *\r"), std::string::npos);
  EXPECT_EQ(link.sent.find("Sysop has returned from DOS."), std::string::npos);
}

TEST_F(SysopChatTest, WaitingLineGetsFourMinutesAfterTheChatWhateverTheTimeout) {
  struct Case {
    double enterAt;  // negative: the caller types nothing more
    bool timesOut;
  };
  for (Case c : {Case{310, false}, Case{-1, true}}) {
    SCOPED_TRACE(c.enterAt);
    SetTimeoutMinutes("1");
    dir.remove("door.log");
    FakeConsole pc;
    pc.attach(&link);
    pc.press(kF7, 10);
    pc.press(kEsc, 70);
    if (c.enterAt > 0) link.feed("go\r", c.enterAt);
    std::string line;
    Door run(pc, opener, files, ReadOneLine(&line));
    EXPECT_EQ(run.Run(""), 0);
    if (c.timesOut) {
      EXPECT_EQ(pc.now(), 311.0);
      EXPECT_EQ(dir.read("door.log"), DosText({" * Keyboard timeout at....: 10:05:11"}));
    } else {
      EXPECT_EQ(line, "go");
      EXPECT_FALSE(dir.exists("door.log"));
    }
  }
}

TEST_F(SysopChatTest, ChatKeyDuringAPauseOpensTheChatRightAfterIt) {
  console.press(kF7, 1);
  console.press(kEsc, 8);
  std::vector<double> starts;
  RecordChatStarts(starts);
  game = [this](Door& d) {
    d.DelaySeconds(5);
    EXPECT_EQ(console.now(), 8.0);
    throw ProgramExit{0};
  };
  Run();
  EXPECT_EQ(starts, std::vector<double>{5.0});
}

TEST_F(SysopChatTest, ChatKeyDuringAChatOpensTheNextOneWhileOtherKeysActInside) {
  console.press(kF7, 2);
  console.press(kF7, 3);
  console.press(kF10, 4);
  link.feed("z", 5);
  console.press(kEsc, 6);
  console.press(kEsc, 9);
  link.feed("\r", 10);
  double shellAt = -1;
  console.onShell = [&] { shellAt = console.now(); };
  std::vector<double> starts;
  RecordChatStarts(starts);
  std::string sent;
  game = ReadOneLine(nullptr, &sent);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(starts, (std::vector<double>{2.0, 6.0}));
  EXPECT_EQ(shellAt, 4.0);
  // The shell ran inside the first chat, which then went on.
  std::size_t shellBack = sent.find("Sysop has returned from DOS.");
  std::size_t typed = sent.find(kCyan + "z");
  std::size_t firstEnd = sent.find(kChatEnd);
  ASSERT_NE(firstEnd, std::string::npos);
  EXPECT_LT(shellBack, typed);
  EXPECT_LT(typed, firstEnd);
  EXPECT_EQ(sent.find(kChatStart, firstEnd), firstEnd + kChatEnd.size() + 2);
  EXPECT_EQ(Count(sent, kChatEnd), 2u);
  EXPECT_EQ(sent.find(std::string("\0A", 2)), std::string::npos);  // F7 is never chat text
}

TEST_F(SysopChatTest, PendingTextIsPutBackAndSentLinesAreNotRepeated) {
  struct Case {
    const char* name;
    std::function<void(Door&)> output;
    std::string sent;
  };
  const std::vector<Case> cases = {
      // The first output services the waiting F7: an empty line is sent
      // before the carrier watch, a piece after it.
      {"a line already sent", [](Door& d) { d.Emit(); }, "\r\n" + kChatStart + kChatEnd + "\r\n"},
      {"a piece not yet sent", [](Door& d) { d.Say(Colour::kYellow, "Whim"); },
       "\fWhim\r\nCHAT now active...\r\n\r\n" + kChatEnd + "Whim\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsole pc;
    pc.attach(&link);
    link.takeSent();
    pc.press(kF7);
    pc.press(kEsc, 3);
    Door run(pc, opener, files, [&](Door& d) {
      c.output(d);
      throw ProgramExit{0};
    });
    run.Run("");
    EXPECT_EQ(link.sent, c.sent);
  }
}

TEST_F(SysopChatTest, CallerWhoHangsUpDuringTheChatIsLostAtOnce) {
  console.press(kF7, 2);
  link.hangUp(4);
  game = ReadOneLine();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 4.0);
  EXPECT_EQ(dir.read("door.log"), DosText({" *** Lost Carrier! ***....: 10:00:04"}));
}

}  // namespace
}  // namespace zarvo
