// The message file: its layout, its authentication, its names.
#include <gtest/gtest.h>

#include "league/message.h"

namespace zarvo::league {
namespace {

const std::string kKey(32, '\x11');

// The empty fourth value and the space inside "x y" are there to show that both survive writing
// and reading.
Message Claim() {
  return {{700, 1, 2, 0}, {700, 1, 1, 0}, 17, Kind::kClaim, {{"claim", {"3", "17", "JOHN DOE", "", "2", "x y"}}}};
}

TEST(LeagueMessage, ReadsBackWhatWasWrittenAndAuthenticatesIt) {
  const std::string file = EncodeMessage(Claim(), kKey);
  EXPECT_EQ(file.compare(0, 16, "zarvo-league 1\r\n"), 0);
  const Reading reading = ReadMessage(file);
  // An ASSERT, because the checks below index the body, which a failed reading need not have
  // filled.
  ASSERT_EQ(reading.status, Reading::Status::kWhole) << reading.problem;
  EXPECT_EQ(reading.message.from.text(), "700:1/2");
  EXPECT_EQ(reading.message.to.text(), "700:1/1");
  EXPECT_EQ(reading.message.sequence, 17u);
  EXPECT_EQ(reading.message.kind, Kind::kClaim);
  ASSERT_EQ(reading.message.body.size(), 1u);
  EXPECT_EQ(reading.message.body[0].values, Claim().body[0].values);
  EXPECT_TRUE(Authentic(file, kKey));
  EXPECT_FALSE(Authentic(file, std::string(32, '\x12')));
}

// Covers header, body and authentication line alike, as the loop goes over each byte of the file.
TEST(LeagueMessage, AnyChangedByteFailsTheCheck) {
  const std::string file = EncodeMessage(Claim(), kKey);
  for (std::size_t i = 0; i < file.size(); ++i) {
    std::string tampered = file;
    // Flips the lowest bit, so "1" becomes "0". A changed length may make the file short or
    // garbled instead of false; any of these will do, as long as it is not both whole and
    // authentic.
    tampered[i] = static_cast<char>(tampered[i] ^ 0x01);
    const Reading reading = ReadMessage(tampered);
    EXPECT_FALSE(reading.status == Reading::Status::kWhole && Authentic(tampered, kKey)) << "byte " << i;
  }
}

// This is what lets a half-written file wait in the inbound. Even the empty file (length 0) counts
// as short, not garbled.
TEST(LeagueMessage, EveryStartOfAFileIsShortAndWaits) {
  const std::string file = EncodeMessage(Claim(), kKey);
  for (std::size_t length = 0; length < file.size(); ++length)
    EXPECT_EQ(ReadMessage(file.substr(0, length)).status, Reading::Status::kShort) << length;
}

TEST(LeagueMessage, WhatIsNoMessageIsGarbled) {
  const std::string file = EncodeMessage(Claim(), kKey);
  // Some of these also end early, such as the one with the huge length, but more bytes could not
  // mend them. Read as short, they would be left waiting in the inbound.
  for (const std::string& bytes : {file + "x", std::string("PK\x03\x04 an echomail bundle"),
                                   std::string("zarvo-league 1\r\nfrom nowhere\r\n"),
                                   std::string("zarvo-league 1\r\nfrom 700:1/2\r\nto 700:1/1\r\nsequence -1\r\n"
                                               "kind claim\r\nlength 0\r\nmac x\r\n"),
                                   std::string("zarvo-league 1\r\nfrom 700:1/2\r\nto 700:1/1\r\nsequence 1\r\n"
                                               "kind claim\r\nlength 99999999\r\n"),
                                   std::string("zarvo-league 1\r\n") + std::string(200, 'f')})
    EXPECT_EQ(ReadMessage(bytes).status, Reading::Status::kGarbled) << bytes;
}

TEST(LeagueMessage, NamesAreLowerCaseAndUniquePerSenderAndSequence) {
  // Zone, net, node and point, then the sequence.
  EXPECT_EQ(MessageFileName({700, 1, 2, 0}, 17), "zarvo-700-1-2-0-17.zlm");
  EXPECT_NE(MessageFileName({700, 1, 2, 0}, 17), MessageFileName({700, 1, 3, 0}, 17));
  EXPECT_TRUE(LooksLikeMessageName("zarvo-700-1-2-0-17.zlm"));
  // Names are written in lower case but known in either, so a mailer that changes the case loses
  // nothing.
  EXPECT_TRUE(LooksLikeMessageName("ZARVO-700-1-2-0-17.ZLM"));
  // The form of temporary name that carry uses; a run must leave such a copy alone.
  EXPECT_FALSE(LooksLikeMessageName(".zarvo-700-1-2-0-17.zlm.part"));
  EXPECT_FALSE(LooksLikeMessageName("0001abcd.pkt"));
}

}  // namespace
}  // namespace zarvo::league
