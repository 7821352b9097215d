#pragma once
// zarvocfg's command line: the editor itself, or one of the options that
// need no terminal.
#include <string>
#include <vector>

namespace zarvo {

struct EditorCommand {
  enum class Kind { kEdit, kLeague, kHelp, kVersion, kInit, kWrong } kind = Kind::kEdit;
  std::string directory;  // of --init
  bool league = false;    // --init --league: LEAGUE.CFG as well
  std::string wrong;      // the argument that is not understood
};

EditorCommand ReadEditorCommand(const std::vector<std::string>& arguments);

// The usage, for standard output after --help and standard error after a
// wrong argument.
std::string EditorUsage();
std::string EditorVersion();

}  // namespace zarvo
