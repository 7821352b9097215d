// zarvocfg: the sysop's editor of DOOR.CFG and ZARVO.DAT in the current
// directory. It needs the local terminal; without one it touches nothing.
#include <exception>
#include <iostream>

#include "editor/editor.h"
#include "platform/system.h"

int main() {
  try {
    // Every change is saved as soon as it is accepted: an end signal may end
    // the editor at once.
    auto console = zarvo::MakeSystemConsole(false, 0);
    if (!console->hasTerminal()) {
      std::cerr << "zarvocfg: needs a terminal: run it on the sysop's console, not through pipes\n";
      return 1;
    }
    zarvo::Editor editor(*console, zarvo::DosFiles(zarvo::SystemFileSystem()));
    editor.Run();
  } catch (const std::exception& error) {
    // The console is gone by now, so the message reaches a restored terminal.
    std::cerr << "zarvocfg: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
