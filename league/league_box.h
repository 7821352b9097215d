#pragma once
// A league result in the league bulletins: the box of the BBS's bulletins,
// naming the champion, the board and the round (or that the round closed
// without one).
#include "league/league_file.h"
#include "league/rules.h"
#include "platform/dos_files.h"

namespace zarvo::league {

std::array<std::string, 5> ResultNotice(const LearnedResult& result);
// Appends the result's box to the league bulletins that the settings name,
// to each one that does not end with it already (a run killed after writing
// it wrote it again otherwise). The caller holds the league's lock.
void WriteLeagueBulletins(const DosFiles& files, const LeagueSettings& settings, const LearnedResult& result);

}  // namespace zarvo::league
