#pragma once
// zarvo30 LEAGUE, for the BBS's event scheduler or cron after each mail
// session: takes in what the mailer has brought and sends what is due,
// headless. The hub answers with it; a board may run it between calls.
#include "door/door.h"

namespace zarvo {

// Needs LEAGUE.CFG (a RunError without it); says what it did on the local
// screen only. A hub without a round starts the first on ZARVO.DAT.
void RunLeagueCommand(Door& door);

}  // namespace zarvo
