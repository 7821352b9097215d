/*
 * Turns a round's result into five lines of notice, has them boxed, and appends the plain and the
 * ANSI form of the box, each to the bulletin its setting names. An empty path skips that bulletin.
 */
#include "league/league_box.h"

#include "league/mail_files.h"
#include "platform/bulletin_box.h"
#include "platform/text_values.h"

namespace zarvo::league {

std::array<std::string, 5> ResultNotice(const LearnedResult& result) {
  const std::string round = "League round " + std::to_string(result.round);
  // All five lines are filled even without a champion, since the box takes a fixed array.
  if (!result.champion) return {round + " closed", "Nobody opened The Zarvo.", "", "", ""};
  const Champion& champion = *result.champion;
  return {champion.caller + " From: " + champion.city, "OPENED The Zarvo! on: " + champion.boardTime,
          "Number of Attempts: " + NumberText(champion.attempts),
          "On the board: " + champion.boardName + " (" + champion.board.text() + ")", round};
}

void WriteLeagueBulletins(const DosFiles& files, const LeagueSettings& settings, const LearnedResult& result) {
  const BulletinBox box = MakeBulletinBox(ResultNotice(result));
  auto write = [&](const std::string& path, const std::vector<std::string>& lines) {
    if (path.empty()) return;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    // The tail read is as long as the box, so equality means the box stands last. `bytes` must
    // match what appendUnlocked writes, CR LF included, or the box would be added again.
    const std::string tail = ReadTail(files.resolve(path), bytes.size());
    // Written under the league's lock, which every writer of them holds.
    if (tail != bytes) files.appendUnlocked(path, lines);
  };
  write(settings.asciiBulletin, box.plain);
  write(settings.ansiBulletin, box.ansi);
}

}  // namespace zarvo::league
