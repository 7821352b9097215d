// zarvo30: the door, run by the BBS once per caller in the door's directory.
#include <cstdio>
#include <exception>
#include <string>

#include "door/door.h"
#include "game/enter_game.h"
#include "game/reset_game.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  // zarvo30 --watch [NODE | SOCKET]: the sysop's screen of a running call.
  if (argc >= 2 && std::string(argv[1]) == "--watch" && argc <= 3)
    return zarvo::WatchRunningCall(argc == 3 ? argv[2] : "");
  // The command tail: the arguments joined by single blanks.
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  try {
    auto console = zarvo::MakeSystemConsole(zarvo::StdioLinkConfigured(), zarvo::kEndGraceSeconds);
    auto links = zarvo::MakeSystemLinkOpener();
    zarvo::DosFiles files(zarvo::SystemFileSystem(), ".");
    zarvo::Door door(*console, *links, files, zarvo::EnterGame, zarvo::ResetGame);
    door.WatchEndRequest(zarvo::EndRequested);
    return door.Run(tail);
  } catch (const std::exception& failure) {
    // Only the local terminal can fail before the door's own trap is armed.
    std::fprintf(stderr, "zarvo30: %s\n", failure.what());
    return 1;
  }
}
