#include "editor/command_line.h"

namespace zarvo {

EditorCommand ReadEditorCommand(const std::vector<std::string>& arguments) {
  using Kind = EditorCommand::Kind;
  EditorCommand command;
  if (arguments.empty()) return command;
  const std::string& first = arguments[0];
  // --init --league DIR: the door directory with a league file.
  if (first == "--init" && arguments.size() == 3 && arguments[1] == "--league" && !arguments[2].empty()) {
    command.kind = Kind::kInit;
    command.directory = arguments[2];
    command.league = true;
    return command;
  }
  if (first == "--league" && arguments.size() == 1) command.kind = Kind::kLeague;
  else if ((first == "--help" || first == "-h") && arguments.size() == 1) command.kind = Kind::kHelp;
  else if (first == "--version" && arguments.size() == 1) command.kind = Kind::kVersion;
  else if (first == "--init" && arguments.size() == 2 && !arguments[1].empty()) {
    command.kind = Kind::kInit;
    command.directory = arguments[1];
  } else if (first.rfind("--init=", 0) == 0 && first.size() > 7 && arguments.size() == 1) {
    command.kind = Kind::kInit;
    command.directory = first.substr(7);
  } else {
    command.kind = Kind::kWrong;
    command.wrong = arguments.size() > 1 && (first == "--help" || first == "--version" || first == "--init")
                        ? arguments.back()
                        : first;
  }
  return command;
}

std::string EditorUsage() {
  return "Usage: zarvocfg              edit DOOR.CFG and ZARVO.DAT in this directory\n"
         "       zarvocfg --init DIR   lay out a new door directory: DOOR.CFG (asked on\n"
         "                             a terminal, defaults otherwise), ZARVO.DAT with a\n"
         "                             fresh combination, ZARVO.SYS, LASTPLAY.DAT,\n"
         "                             LOCKOUT.LST; a file that is there already is kept\n"
         "       zarvocfg --league     edit LEAGUE.CFG, the league settings, here\n"
         "       zarvocfg --init --league DIR\n"
         "                             the same as --init, and LEAGUE.CFG with a fresh key\n"
         "       zarvocfg --help       this text\n"
         "       zarvocfg --version    the version\n"
         "The editors need a terminal; --init, --help and --version do not.\n"
         "See zarvocfg(6) and zarvo30(6).\n";
}

std::string EditorVersion() { return "zarvocfg (The Zarvo) " ZARVO_VERSION "\n"; }

}  // namespace zarvo
