// zarvocfg: the sysop's editor of DOOR.CFG and ZARVO.DAT in the current
// directory, and the one-step layout of a new door directory. The editor
// needs the local terminal; without one it touches nothing.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor/door_directory.h"
#include "editor/editor.h"
#include "editor/league_settings_file.h"
#include "platform/unix/real_console.h"
#include "platform/unix/real_files.h"

namespace {

// The door beside this program when it was started by a path, else the one
// the PATH finds.
// The programs as absolute paths: this one, and the door installed beside it.
std::filesystem::path EditorProgram(const std::string& invokedAs) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(invokedAs, error);
  return self.lexically_normal();
}

int Edit(bool league) {
  // Every change is saved as soon as it is accepted: an end signal may end
  // the editor at once.
  auto console = zarvo::MakeSystemConsole(false, 0);
  if (!console->hasTerminal()) {
    std::cerr << "zarvocfg: needs a terminal: run it on the sysop's console, not through pipes\n";
    return 1;
  }
  zarvo::Editor editor(*console, zarvo::DosFiles(zarvo::SystemFileSystem()));
  if (league)
    editor.RunLeague();
  else
    editor.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using Kind = zarvo::EditorCommand::Kind;
  zarvo::EditorCommand command = zarvo::ReadEditorCommand(std::vector<std::string>(argv + 1, argv + argc));
  try {
    switch (command.kind) {
      case Kind::kHelp:
        std::cout << zarvo::EditorUsage();
        return 0;
      case Kind::kVersion:
        std::cout << zarvo::EditorVersion();
        return 0;
      case Kind::kWrong:
        std::cerr << "zarvocfg: not understood: " << command.wrong << "\n" << zarvo::EditorUsage();
        return 2;
      case Kind::kInit: {
        zarvo::DoorDirectoryRequest request{zarvo::SystemFileSystem(), command.directory,
                                            zarvo::StandardIoIsTerminal() ? &std::cin : nullptr,
                                            zarvo::DrawRandomNumber};
        const std::filesystem::path editor = EditorProgram(argc > 0 ? argv[0] : "zarvocfg");
        request.editorProgram = editor.string();
        request.doorProgram = (editor.parent_path() / "zarvo30").string();
        if (!zarvo::LayOutDoorDirectory(request, std::cout, std::cerr)) return 1;
        if (command.league && !zarvo::WriteNewLeagueFile(zarvo::SystemFileSystem(), command.directory, std::cout, std::cerr))
          return 1;
        return 0;
      }
      case Kind::kEdit:
        return Edit(false);
      case Kind::kLeague:
        return Edit(true);
    }
  } catch (const std::exception& error) {
    // The console is gone by now, so the message reaches a restored terminal.
    std::cerr << "zarvocfg: " << error.what() << "\n";
  }
  return 1;
}
