// The stream between a watched door and its watcher: messages survive any
// split of the bytes, the watcher's copy of the screen follows the door's
// model through every kind of change, and what a watcher sends is only ever
// keys (F10 never among them).
#include "platform/watch_stream.h"

#include <gtest/gtest.h>

#include <random>

namespace zarvo::watch {
namespace {

// Feeds `bytes` in pieces of `step` and collects the messages.
std::vector<Message> ReadAll(const std::string& bytes, std::size_t step, bool* broken = nullptr) {
  MessageReader reader;
  std::vector<Message> messages;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    reader.feed(std::string_view(bytes).substr(at, step));
    while (std::optional<Message> message = reader.next()) messages.push_back(std::move(*message));
  }
  if (broken) *broken = reader.broken();
  return messages;
}

void ExpectSameScreen(const CellScreen& copy, const CellScreen& model, const std::string& after) {
  for (int row = 1; row <= CellScreen::kRows; ++row)
    for (int col = 1; col <= CellScreen::kCols; ++col)
      ASSERT_EQ(copy.cell(row, col), model.cell(row, col)) << "row " << row << " col " << col << " after " << after;
  EXPECT_EQ(copy.cursorRow(), model.cursorRow()) << after;
  EXPECT_EQ(copy.cursorCol(), std::min(model.cursorCol(), CellScreen::kCols)) << after;
  EXPECT_EQ(copy.cursorVisible(), model.cursorVisible()) << after;
  EXPECT_EQ(copy.cursorStartLine(), model.cursorStartLine()) << after;
  EXPECT_EQ(copy.cursorEndLine(), model.cursorEndLine()) << after;
}

TEST(WatchStream, MessagesSurviveEverySplitOfTheBytes) {
  std::string big(70000, 'x');  // cut at the largest payload
  std::string bytes = Encode(MessageType::kBell) + Encode(MessageType::kEnded, "the caller hung up") +
                      Encode(MessageType::kRefused, big) + EncodeKey(SpecialKey(scan::kF7));
  for (std::size_t step : {1u, 2u, 3u, 7u, 4096u, 100000u}) {
    std::vector<Message> messages = ReadAll(bytes, step);
    ASSERT_EQ(messages.size(), 4u) << "pieces of " << step;
    EXPECT_EQ(messages[0].type, MessageType::kBell);
    EXPECT_EQ(messages[0].payload, "");
    EXPECT_EQ(messages[1].payload, "the caller hung up");
    EXPECT_EQ(messages[2].payload.size(), kLargestPayload);
    EXPECT_EQ(DecodeKey(messages[3].payload), SpecialKey(scan::kF7));
  }
}

TEST(WatchStream, UnknownTypeBreaksTheStreamForGood) {
  bool broken = false;
  std::vector<Message> messages = ReadAll(Encode(MessageType::kBell) + "Zjunk" + Encode(MessageType::kBell), 1, &broken);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(broken);
}

TEST(WatchStream, CallSummaryRoundTripsAndShortOnesAreRefused) {
  CallSummary call{"7", "JOHN \x82" "DOE", -3, 125, 4242, "bbs"};
  std::vector<Message> messages = ReadAll(EncodeCall(call), 5);
  ASSERT_EQ(messages.size(), 1u);
  std::optional<CallSummary> back = DecodeCall(messages[0].payload);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->node, "7");
  EXPECT_EQ(back->caller, "JOHN \x82" "DOE");
  EXPECT_EQ(back->minutesLeft, -3);
  EXPECT_EQ(back->secondsOn, 125);
  EXPECT_EQ(back->doorPid, 4242);
  EXPECT_EQ(back->doorUser, "bbs");
  std::string payload = messages[0].payload;
  for (std::size_t cut = 0; cut < payload.size(); ++cut)
    EXPECT_FALSE(DecodeCall(payload.substr(0, cut))) << "cut at " << cut;
  EXPECT_FALSE(DecodeCall(payload + "x"));
}

TEST(WatchStream, KeyPayloads) {
  struct Case {
    std::string payload;
    PcKey key;
  } cases[] = {
      {"a", "a"},
      {"\x1b", "\x1b"},
      {std::string("\0\x41", 2), SpecialKey(scan::kF7)},
      {std::string("\0", 1), {}},  // half a special key
      {"ab", {}},
      {"", {}},
      {std::string("\0\x41x", 3), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKey(c.payload), c.key) << testing::PrintToString(c.payload);
}

// The changes the door's screen goes through: writes that wrap and scroll,
// clears, colours, sysop lines put in place, the cursor moved, hidden and
// reshaped, and nothing at all.
TEST(WatchStream, WatchersCopyFollowsTheModelThroughEveryChange) {
  CellScreen model;
  CellScreen copy;
  ScreenSender sender;
  std::mt19937 random(15);
  auto follow = [&](const std::string& after) {
    for (const Message& message : ReadAll(sender.update(model), 97))
      ASSERT_TRUE(ApplyToScreen(message, copy)) << after;
    ExpectSameScreen(copy, model, after);
  };
  follow("the start");
  EXPECT_EQ(sender.update(model), "") << "nothing changed, nothing sent";
  model.setWindow(2, 23);
  for (int step = 0; step < 300; ++step) {
    switch (random() % 6) {
      case 0:
        model.setColours(static_cast<int>(random() % 16), static_cast<int>(random() % 8));
        model.write(std::string(random() % 120, static_cast<char>(random() % 256)));
        break;
      case 1:
        model.newLine();
        break;
      case 2:
        model.put(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1,
                  static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()));
        break;
      case 3:
        model.moveCursor(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1);
        model.showCursor(random() % 2);
        model.setCursorShape(static_cast<int>(random() % 40), 7);
        break;
      case 4:
        if (random() % 4 == 0) model.clearWindow();
        break;
      default:
        break;
    }
    follow("step " + std::to_string(step));
  }
  model.clearAll();
  follow("the whole screen cleared");
}

TEST(WatchStream, OnlyTheChangedCellsTravel) {
  CellScreen model;
  ScreenSender sender;
  std::string first = sender.update(model);
  EXPECT_GT(first.size(), 4000u);  // every cell the first time
  model.moveCursor(10, 10);
  model.write("x");
  std::string change = sender.update(model);
  // One run of one cell and the cursor.
  EXPECT_EQ(change, Encode(MessageType::kCells, std::string("\x0a\x0a\x01x\x07", 5)) +
                        Encode(MessageType::kCursor, std::string("\x0a\x0b\x01\x06\x07", 5)));
}

TEST(WatchStream, MalformedScreenMessagesAreRefused) {
  CellScreen copy;
  std::string cell = "x\x07";
  for (const std::string& runs :
       {std::string("\x00\x01\x01", 3) + cell, std::string("\x1a\x01\x01", 3) + cell,
        std::string("\x01\x00\x01", 3) + cell, std::string("\x01\x50\x02", 3) + cell + cell,
        std::string("\x01\x01\x02", 3) + cell, std::string("\x01\x01", 2)})
    EXPECT_FALSE(ApplyToScreen({MessageType::kCells, runs}, copy)) << testing::PrintToString(runs);
  EXPECT_FALSE(ApplyToScreen({MessageType::kCursor, "\x01\x01"}, copy));
  EXPECT_FALSE(ApplyToScreen({MessageType::kKey, "a"}, copy));
}

TEST(WatchStream, SessionTakesKeysButNeverTheShellKey) {
  WatchSession session;
  EXPECT_TRUE(session.receive(EncodeKey(SpecialKey(scan::kF10)) + EncodeKey(SpecialKey(scan::kF3)) +
                              EncodeKey("q")));
  EXPECT_EQ(session.takeKey(), SpecialKey(scan::kF3));
  EXPECT_EQ(session.takeKey(), "q");
  EXPECT_FALSE(session.hasKey());
  // A flood of keys is cut as a full keyboard buffer cuts it.
  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += EncodeKey("x");
  EXPECT_TRUE(session.receive(flood));
  std::size_t taken = 0;
  while (session.hasKey()) taken += session.takeKey() == "x";
  EXPECT_EQ(taken, WatchSession::kWaitingKeysLimit);
}

TEST(WatchStream, SessionRefusesAWatcherThatSendsAnythingButKeys) {
  for (const std::string& bytes : {Encode(MessageType::kCells, "x"), EncodeKey("ab"), std::string("junk")}) {
    WatchSession session;
    EXPECT_FALSE(session.receive(bytes)) << testing::PrintToString(bytes);
  }
}

TEST(WatchStream, SessionStartsWithTheCallAndTheWholeScreen) {
  WatchSession session;
  CellScreen model;
  model.write("hello");
  std::vector<Message> messages = ReadAll(session.start(CallSummary{"1", "JOHN DOE", 20, 5, 9, "bbs"}, model), 1);
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[0].type, MessageType::kCall);
  CellScreen copy;
  for (std::size_t i = 1; i < messages.size(); ++i) ASSERT_TRUE(ApplyToScreen(messages[i], copy));
  ExpectSameScreen(copy, model, "the start");
  EXPECT_EQ(session.show(model), "");
}

}  // namespace
}  // namespace zarvo::watch
