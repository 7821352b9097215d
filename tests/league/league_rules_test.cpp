// The league's rules played over real directories on the fake clock: rounds,
// claims, the hub's decisions, and the faults of real mail (out of order,
// twice, late, lost, a board away, the hub down).
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "league/message.h"
#include "tests/league/league_net.h"

namespace zarvo::league {
namespace {

namespace fs = std::filesystem;

// Follows one claim all the way: recorded on board 1, decided by the hub, its result mailed to
// both boards. Board 2 took no part, so it can know the champion only from the hub's mail.
TEST(LeagueRounds, AClaimGoesToTheHubAndEveryoneAgreesOnTheChampion) {
  LeagueNet net(2);
  net.startLeague();
  for (Node* node : {&net.hub(), &net.board(1), &net.board(2)}) {
    EXPECT_EQ(node->state().round.number, 1u);
    EXPECT_EQ(node->state().round.safe, TestSafe());
  }
  // A board gets kSent and not kWon, because the hub alone decides; the verdict comes back with
  // its mail.
  EXPECT_EQ(net.board(1).league().Claim(1, "JOHN DOE", "SPRINGFIELD", 2), League::ClaimOutcome::kSent);
  ASSERT_TRUE(net.board(1).state().claim);
  EXPECT_EQ(net.board(1).state().claim->caller, "JOHN DOE");
  EXPECT_EQ(ChampionOf(net.board(1).state()), "none");  // claimed here, not yet decided
  net.answer();
  for (Node* node : {&net.hub(), &net.board(1), &net.board(2)}) {
    EXPECT_EQ(ChampionOf(node->state()), "JOHN DOE@700:1/2");
    EXPECT_EQ(node->state().round.champion->boardName, "Board 1");  // as the hub names it
    EXPECT_EQ(Count(node->bulletin(), "JOHN DOE From: SPRINGFIELD"), 1) << node->doorDir();
    EXPECT_EQ(Count(node->bulletin(), "On the board: Board 1 (700:1/2)"), 1);
  }
  EXPECT_EQ(net.board(1).state().claim->verdict, Verdict::kWon);
  // A second caller of either board finds the round decided.
  EXPECT_EQ(net.board(2).league().Claim(1, "LATE", "X", 1), League::ClaimOutcome::kTaken);
  // Board 1 still holds its own decided claim while board 2 never made one; both cases must end in
  // kTaken.
  EXPECT_EQ(net.board(1).league().Claim(1, "LATE", "X", 1), League::ClaimOutcome::kTaken);
}

// The order of arrival in the hub's inbound decides, neither the order of names nor anything the
// boards say about time.
TEST(LeagueRounds, TwoClaimsInOnePollGiveOneChampionAndBothAreTold) {
  LeagueNet net(2);
  net.startLeague();
  net.board(2).league().Claim(1, "SECOND", "B", 1);
  net.board(1).league().Claim(1, "FIRST", "A", 4);  // its board's clock is later: it counts for nothing
  net.carry(net.board(2), net.hub());  // board 2's claim arrives first
  // past the file system's coarse clock, so that the two arrivals differ
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // By name board 1's file (zarvo-700-1-2-...) would sort before board 2's (zarvo-700-1-3-...), so
  // a hub that went by names would crown FIRST. The copy made by carry gives each file a fresh
  // time on arrival.
  net.carry(net.board(1), net.hub());
  // Both claims are in the inbound already, so the hub's run inside this call decides the two
  // together.
  net.answer();
  for (Node* node : {&net.hub(), &net.board(1), &net.board(2)}) EXPECT_EQ(ChampionOf(node->state()), "SECOND@700:1/3");
  EXPECT_EQ(net.board(2).state().claim->verdict, Verdict::kWon);
  EXPECT_EQ(net.board(1).state().claim->verdict, Verdict::kLost);
  EXPECT_NE(net.hub().log().find("on round 1: lost"), std::string::npos);
}

// The hub's own caller gets no head start: a claim already waiting in the inbound is taken in
// first, during the call itself.
TEST(LeagueRounds, TheHubsOwnCallerJoinsTheSameQueue) {
  LeagueNet net(1);
  net.startLeague();
  net.board(1).league().Claim(1, "REMOTE", "A", 1);
  net.carry(net.board(1), net.hub());
  // The board's claim waited in the inbound before the hub's caller opened the safe.
  EXPECT_EQ(net.hub().league().Claim(1, "LOCAL HERO", "HUBTOWN", 1), League::ClaimOutcome::kTaken);
  EXPECT_EQ(ChampionOf(net.hub().state()), "REMOTE@700:1/2");
  // A new round has no champion, so the same caller can try again, now for round 2.
  net.hub().league().StartNextRound(TestSafe("Rubies"));
  // At the hub the decision falls within the call, hence kWon at once where a board would get
  // kSent.
  EXPECT_EQ(net.hub().league().Claim(2, "LOCAL HERO", "HUBTOWN", 1), League::ClaimOutcome::kWon);
  net.carry(net.hub(), net.board(1));
  // The board has run nothing since round 1 began, so this one run brings it through the first
  // result and on to round 2 with its champion.
  net.board(1).league().RunLeagueCommand({});
  EXPECT_EQ(ChampionOf(net.board(1).state()), "LOCAL HERO@700:1/1");
  EXPECT_EQ(net.board(1).state().round.champion->boardName, "The Hub");
}

// A board that holds no round asks for one with a hello, and the hub's reply must bring it level
// with the others, champion included.
TEST(LeagueRounds, ABoardJoiningMidRoundSaysHelloAndGetsTheRound) {
  LeagueNet net(2);
  net.hub().league().RunLeagueCommand(TestSafe());
  // Carried by hand instead of with pollAll, so that board 2 gets nothing yet.
  net.carry(net.hub(), net.board(1));
  net.board(1).league().RunLeagueCommand({});
  net.board(1).league().Claim(1, "JOHN", "A", 1);
  // Board 2 joins later: what the hub sent it first never reached it.
  fs::remove(net.hub().outbound() + "/00010003.flo");
  net.board(2).league().RunLeagueCommand({});
  EXPECT_EQ(net.board(2).filesIn("LEAGUE/spool").size(), 1u);  // its hello
  // The same poll brings the hub both JOHN's claim and board 2's hello, so board 2 learns of the
  // round and its champion in one exchange.
  net.answer();
  EXPECT_EQ(net.board(2).state().round.number, 1u);
  EXPECT_EQ(ChampionOf(net.board(2).state()), "JOHN@700:1/2");
  EXPECT_NE(net.hub().log().find("hello from 700:1/3"), std::string::npos);
  // Answered: no more hellos.
  net.advance(2 * kResendSeconds);
  // The clock is now past the resend interval, so an empty spool shows that the hello was settled,
  // not just that it was too early to repeat it.
  net.board(2).league().RunLeagueCommand({});
  EXPECT_TRUE(net.board(2).filesIn("LEAGUE/spool").empty());
}

// A late older round must not push the board back, and a file that comes twice must be refused by
// its sequence number.
TEST(LeagueFaults, FilesOutOfOrderAndTwiceChangeNothingTheyShouldNot) {
  LeagueNet net(1);
  net.hub().league().RunLeagueCommand(TestSafe("One"));
  net.hub().league().StartNextRound(TestSafe("Two"));
  net.hub().league().StartNextRound(TestSafe("Three"));
  // The newest round arrives first, the older ones after it, one of them twice.
  std::vector<std::string> spool = net.hub().filesIn("LEAGUE/spool");
  ASSERT_EQ(spool.size(), 3u);
  // Descending names put the newest round first: sequences 3, 2, 1. This works because they have
  // one digit each; as text, 10 would sort below 9.
  std::sort(spool.begin(), spool.end(), [](const std::string& a, const std::string& b) { return a > b; });
  const std::string from = net.hub().doorDir() + "/LEAGUE/spool/";
  for (const std::string& name : spool) {
    // Copied from the spool instead of carried, because carry removes the source and the newest
    // file is needed again below.
    fs::copy_file(from + name, net.board(1).inbound() + "/" + name);
    // One run per file. Were all three in the inbound together, the board could put them in order
    // itself and the test would prove nothing.
    net.board(1).league().RunLeagueCommand({});
  }
  EXPECT_EQ(net.board(1).state().round.number, 3u);
  EXPECT_EQ(net.board(1).state().round.safe[3], "Three");
  // spool[0] is the newest round, taken in first above, so its sequence is already known to the
  // board.
  fs::copy_file(from + spool[0], net.board(1).inbound() + "/" + spool[0]);
  auto report = net.board(1).league().RunLeagueCommand({});
  EXPECT_EQ(report.refused, 1);
  EXPECT_NE(net.board(1).log().find("repeats sequence"), std::string::npos);
  EXPECT_EQ(net.board(1).state().round.number, 3u);
}

// Board 2 gets no mail and no run from round 2 to round 6, then must reach the current round in a
// single run.
TEST(LeagueFaults, ABoardAwayForManyRoundsCatchesUp) {
  LeagueNet net(2);
  net.startLeague();
  for (int round = 2; round <= 6; ++round) {
    net.hub().league().StartNextRound(TestSafe("Prize " + std::to_string(round)));
    if (round == 4) {  // won on board 1; board 2 is away, what the hub sends it piles up
      net.carry(net.hub(), net.board(1));
      net.board(1).league().RunLeagueCommand({});
      net.board(1).league().Claim(4, "WINNER", "A", 1);
      net.carry(net.board(1), net.hub());
      // Decides round 4 while it is still open; the next pass of the loop starts round 5. The
      // result is carried to board 1 just below and is left queued for board 2.
      net.hub().league().RunLeagueCommand(TestSafe());
    }
    net.carry(net.hub(), net.board(1));
  }
  EXPECT_EQ(net.board(2).state().round.number, 1u);
  // At least six files: the five rounds 2 to 6 and the result of round 4.
  EXPECT_EQ(net.carry(net.hub(), net.board(2)) > 5, true);
  net.board(2).league().RunLeagueCommand({});
  EXPECT_EQ(net.board(2).state().round.number, 6u);
  EXPECT_EQ(net.board(2).state().round.safe[3], "Prize 6");
  // The board passes straight on to round 6, yet the winner of round 4 must still get a box in its
  // bulletin.
  EXPECT_EQ(Count(net.board(2).bulletin(), "WINNER From: A"), 1);
}

// The resend interval passes five times while the claim lies unsent in the spool. A file that is
// still there must not be joined by a second copy.
TEST(LeagueFaults, WhileTheHubIsDownTheClaimWaitsOnceInTheOutbound) {
  LeagueNet net(1);
  net.startLeague();
  net.board(1).league().Claim(1, "PATIENT", "A", 1);
  for (int hour = 0; hour < 5; ++hour) {
    net.advance(kResendSeconds);
    net.board(1).league().RunLeagueCommand({});
  }
  EXPECT_EQ(net.board(1).filesIn("LEAGUE/spool").size(), 1u);
  // Counts carried files, so it also shows that the flow file leads to just one claim.
  EXPECT_EQ(net.carry(net.board(1), net.hub()), 1);
  net.answer();
  EXPECT_EQ(ChampionOf(net.board(1).state()), "PATIENT@700:1/2");
}

// Plays the loss of a file after the mailer has deleted its source, then the late return of that
// same file.
TEST(LeagueFaults, AClaimLostOnTheWayIsSentAgainAndCountsOnce) {
  LeagueNet net(1);
  net.startLeague();
  net.board(1).league().Claim(1, "AGAIN", "A", 1);
  const std::string original = net.board(1).doorDir() + "/LEAGUE/spool/" + net.board(1).filesIn("LEAGUE/spool")[0];
  const std::string kept = net.board(1).doorDir() + "/kept-copy";
  // The copy must be made before carry removes the original. It lies outside the spool and the
  // inbound, where the runs look for mail.
  fs::copy_file(original, kept);
  net.carry(net.board(1), net.hub());
  // The sender sees a delivery that worked: its spool is empty and nothing tells it of the loss.
  // Only the missing answer can bring the claim back.
  for (const auto& entry : fs::directory_iterator(net.hub().inbound())) fs::remove(entry.path());  // lost
  net.board(1).league().RunLeagueCommand({});
  EXPECT_TRUE(net.board(1).filesIn("LEAGUE/spool").empty());  // not yet: the hour has not passed
  net.advance(kResendSeconds);
  net.board(1).league().RunLeagueCommand({});
  // The claim is still recorded in the board's state without a verdict, and from there it is
  // written anew once the interval has passed.
  EXPECT_EQ(net.board(1).filesIn("LEAGUE/spool").size(), 1u);
  net.answer();
  EXPECT_EQ(ChampionOf(net.hub().state()), "AGAIN@700:1/2");
  // The first sending turns up after all: answered alike, nothing changes.
  fs::copy_file(kept, net.hub().inbound() + "/" + fs::path(original).filename().string());
  net.answer();
  // The late copy is logged as "again: won", which this text does not match, so a count of 1 means
  // the round was decided once.
  EXPECT_EQ(Count(net.hub().log(), "on round 1: won"), 1);
  EXPECT_NE(net.hub().log().find("again: won"), std::string::npos);
  EXPECT_EQ(Count(net.hub().bulletin(), "AGAIN From: A"), 1);
  net.advance(10 * kResendSeconds);
  net.board(1).league().RunLeagueCommand({});
  EXPECT_TRUE(net.board(1).filesIn("LEAGUE/spool").empty());  // acknowledged: never again
}

// The hub moves to round 2 while the claim for round 1 is still in the board's outbound. Such a
// claim gets an answer but must not win the new round.
TEST(LeagueFaults, AResetWhileClaimsAreOnTheWayAnswersThemRoundClosed) {
  LeagueNet net(1);
  net.startLeague();
  net.board(1).league().Claim(1, "TOO LATE", "A", 1);
  net.hub().league().StartNextRound(TestSafe("Next"));
  // The hub runs with the claim for round 1 in hand while it is on round 2, so the verdict is
  // closed.
  net.answer();
  EXPECT_EQ(net.board(1).state().round.number, 2u);
  EXPECT_FALSE(net.board(1).state().claim);  // the old round's claim is done with
  EXPECT_EQ(ChampionOf(net.hub().state()), "none");
  EXPECT_NE(net.hub().log().find("on round 1: closed"), std::string::npos);
  EXPECT_EQ(Count(net.board(1).bulletin(), "League round 1 closed"), 1);
  // The old claim no longer stands in the way, so the board can claim in the new round.
  EXPECT_EQ(net.board(1).league().Claim(2, "ON TIME", "A", 1), League::ClaimOutcome::kSent);
}

// A file of the league's format from `from`, signed with `key`, put in `to`'s inbound.
void Plant(Node& to, const Message& message, const std::string& key, const std::string& name) {
  // Goes past the spool and the flow file, so a test can choose sender, key and file name freely,
  // even ones that do not belong together.
  std::ofstream(to.inbound() + "/" + name, std::ios::binary) << EncodeMessage(message, key);
}

// Each file breaks one rule and is otherwise sound, so the logged reason shows which check stopped
// it.
TEST(LeagueTrust, FilesThatFailTheChecksAreMovedAsideAndLogged) {
  LeagueNet net(2);
  net.startLeague();
  // members[0] is board(1), as the member list has no entry for the hub. The settings hold the key
  // as hex text; EncodeMessage needs its raw bytes.
  const std::string board1Key = KeyBytes(net.hub().league().settings().members[0].key);
  const Message claim{{700, 1, 2, 0}, {700, 1, 1, 0}, 900, Kind::kClaim, {{"claim", {"1", "900", "FORGER", "X", "1", ""}}}};
  Message stranger = claim;
  // The members are 700:1/2 and 700:1/3, so no key is on record for node 99.
  stranger.from = {700, 1, 99, 0};
  Message elsewhere = claim;
  elsewhere.to = {700, 1, 3, 0};
  Plant(net.hub(), claim, std::string(32, 'k'), "zarvo-a.zlm");        // the wrong key
  Plant(net.hub(), stranger, board1Key, "zarvo-b.zlm");                // no member
  Plant(net.hub(), elsewhere, board1Key, "zarvo-c.zlm");               // addressed to another board
  std::string tampered = EncodeMessage(claim, board1Key);
  // Both names have six letters, so the stated length still fits and the change is left for the
  // authentication to catch.
  tampered.replace(tampered.find("FORGER"), 6, "WINNER");
  std::ofstream(net.hub().inbound() + "/zarvo-d.zlm", std::ios::binary) << tampered;
  std::ofstream(net.hub().inbound() + "/zarvo-e.zlm", std::ios::binary) << "garbage\r\n";
  const auto report = net.hub().league().RunLeagueCommand(TestSafe());
  EXPECT_EQ(report.refused, 5);
  EXPECT_EQ(report.takenIn, 0);
  EXPECT_EQ(net.hub().filesIn("LEAGUE/refused").size(), 5u);
  EXPECT_TRUE(fs::is_empty(net.hub().inbound()));
  // Four reasons for five files: the wrong key and the altered text both end in "fails the check".
  for (const char* why : {"fails the check", "no member", "addressed to 700:1/3", "not a league message"})
    EXPECT_NE(net.hub().log().find(why), std::string::npos) << why;
  EXPECT_EQ(ChampionOf(net.hub().state()), "none");
  // A board takes nothing from another board, even signed with its own key.
  const std::string board2Key = KeyBytes(net.board(2).league().settings().key);
  // The signature is right for its sender, board 2, but a board accepts mail from the hub alone.
  // Taken in, it would have moved board 1 to round 9.
  Message fake{{700, 1, 3, 0}, {700, 1, 2, 0}, 5, Kind::kRound, {{"round", {"9"}}}};
  Plant(net.board(1), fake, board2Key, "zarvo-f.zlm");
  EXPECT_EQ(net.board(1).league().RunLeagueCommand({}).refused, 1);
  EXPECT_NE(net.board(1).log().find("not the hub"), std::string::npos);
  EXPECT_EQ(net.board(1).state().round.number, 1u);
}

// A mailer may write straight to the final name. A file cut short must then stay in the inbound,
// neither refused nor deleted, until the rest has come.
TEST(LeagueTrust, AHalfWrittenFileWaitsUntilItIsWhole) {
  LeagueNet net(1);
  net.startLeague();
  net.board(1).league().Claim(1, "SLOW MAIL", "A", 1);
  const std::string name = net.board(1).filesIn("LEAGUE/spool")[0];
  std::ifstream in(net.board(1).doorDir() + "/LEAGUE/spool/" + name, std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string target = net.hub().inbound() + "/" + name;
  std::ofstream(target, std::ios::binary) << whole.substr(0, whole.size() / 2);
  auto report = net.hub().league().RunLeagueCommand(TestSafe());
  EXPECT_EQ(report.waiting, 1);
  EXPECT_TRUE(fs::exists(target));
  net.hub().league().TakeInAtCallStart();  // seen already: a call leaves it to LEAGUE
  EXPECT_TRUE(fs::exists(target));
  // Appending the second half makes the file equal to the original byte for byte, so its
  // authentication holds again.
  std::ofstream(target, std::ios::binary | std::ios::app) << whole.substr(whole.size() / 2);
  report = net.hub().league().RunLeagueCommand(TestSafe());
  EXPECT_EQ(report.takenIn, 1);
  EXPECT_EQ(ChampionOf(net.hub().state()), "SLOW MAIL@700:1/2");
}

// Control characters in a caller's name or city could drive the terminal that shows them, so they
// must not survive the trip to another board.
TEST(LeagueTrust, TextsFromOtherBoardsArriveCleaned) {
  LeagueNet net(1);
  net.startLeague();
  net.board(1).league().Claim(1, "EVIL\x1b]52;c;AAAA\x07", "CITY\x1b[2J\x7f", 1);
  net.answer();
  const Champion champion = *net.board(1).state().round.champion;
  // Each control byte becomes one "?" and the printable rest stays: the escape before "]52" and
  // the bell at the end are replaced, the characters between them are kept.
  EXPECT_EQ(champion.caller, "EVIL?]52;c;AAAA?");
  EXPECT_EQ(champion.city, "CITY?[2J?");
  EXPECT_EQ(net.hub().bulletin().find('\x1b'), std::string::npos);
}

TEST(LeagueSending, SpoolFilesAreListedOnceInTheAddresseesFlowFileUnderItsBusyLock) {
  LeagueNet net(2);
  net.hub().league().RunLeagueCommand(TestSafe());
  // The flow file is named after the addressee's net and node, four hex digits each: 1 and 2 for
  // 700:1/2.
  const std::string flow = net.hub().outbound() + "/00010002.flo";
  std::ifstream in(flow);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // canonical() resolves links, so the expected line holds the real absolute path. The name is
  // made of the hub's address 700:1/1, point 0, and sequence 1.
  EXPECT_EQ(line, "^" + fs::canonical(net.hub().doorDir() + "/LEAGUE/spool").string() + "/zarvo-700-1-1-0-1.zlm");
  EXPECT_FALSE(std::getline(in, line));
  // The lock is held just while the flow file is written; one left behind would keep the mailer
  // away from this board.
  EXPECT_FALSE(fs::exists(net.hub().outbound() + "/00010002.bsy"));
  net.hub().league().RunLeagueCommand(TestSafe());  // listed already
  std::ifstream again(flow);
  int lines = 0;
  while (std::getline(again, line)) ++lines;
  EXPECT_EQ(lines, 1);
  // The hub's caller finds the mailer in a session with board 2: the call
  // does not wait for it, LEAGUE lists the files afterwards.
  std::ofstream(net.hub().outbound() + "/00010003.bsy") << "12345\n";
  // With the old flow file gone, its absence after the call proves that nothing was listed under
  // the lock. The spool file it named is still there.
  fs::remove(net.hub().outbound() + "/00010003.flo");
  net.hub().league().Claim(1, "HUB CALLER", "X", 1);
  EXPECT_FALSE(fs::exists(net.hub().outbound() + "/00010003.flo"));
  EXPECT_NE(net.hub().log().find("outbound of 700:1/3 busy"), std::string::npos);
  fs::remove(net.hub().outbound() + "/00010003.bsy");
  // Both belong to board 3. Board 2 was not locked, so its result was listed during the call and
  // does not count here.
  EXPECT_EQ(net.hub().league().RunLeagueCommand(TestSafe()).listed, 2);  // the round, then its result
  // The directory holds the league's state and spool, so no one but its owner may enter it.
  EXPECT_EQ(fs::status(net.hub().doorDir() + "/LEAGUE").permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace zarvo::league
