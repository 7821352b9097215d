#include "editor/door_directory.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "dropfiles/drop_files.h"
#include "editor/config_file.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"

namespace zarvo {

namespace {

namespace fs = std::filesystem;

// The combination of the sample installation, which every reader of the
// manual knows; a new door never gets it.
constexpr std::array<int, 3> kSampleCombination = {17, 42, 73};

// What an empty answer to each DOOR.CFG question stands for, typed as the
// sysop would type it (the line's rule then stores it).
std::vector<std::string> DefaultAnswers(const std::string& directory) {
  return {"1",  directory, "My BBS", "The", "Sysop", "1", "15", "1", directory,
          directory + "BULLETIN.TXT", directory + "BULLETIN.ANS", "5"};
}

// Each line of DOOR.CFG: the prompt screen's texts, then its prompt with the
// default, until the line's rule takes the answer. The end of the answers
// takes the defaults of the remaining lines.
std::vector<std::string> AskConfigLines(const std::vector<std::string>& defaults, std::istream* answers,
                                        std::ostream& out) {
  const SettingsFile& file = ConfigFile();
  std::vector<std::string> stored;
  for (std::size_t n = 0; n < file.lines.size(); ++n) {
    const LinePrompt& prompt = file.lines[n].prompt;
    std::optional<std::string> accepted;
    if (answers != nullptr && *answers) {
      out << "\n";
      std::vector<PlacedText> texts = prompt.texts;
      std::stable_sort(texts.begin(), texts.end(),
                       [](const PlacedText& a, const PlacedText& b) { return a.row < b.row; });
      for (const PlacedText& text : texts) {
        std::size_t start = text.text.find_first_not_of(' ');
        if (start != std::string::npos) out << "  " << text.text.substr(start) << "\n";
      }
    }
    while (!accepted) {
      std::string answer;
      if (answers != nullptr && *answers) {
        out << prompt.prompt << "[" << defaults[n] << "] " << std::flush;
        if (!std::getline(*answers, answer)) out << "\n";
        answer = Cp437FromTyped(answer);
      }
      if (answer.empty()) answer = defaults[n];
      accepted = prompt.rule(answer);
      if (!accepted) out << "  Not accepted; try again.\n";
    }
    stored.push_back(*accepted);
  }
  return stored;
}

std::array<int, 3> FreshCombination(const std::function<int()>& drawNumber) {
  std::array<int, 3> combination;
  do {
    for (int& number : combination) number = std::clamp(drawNumber(), 1, 99);
  } while (combination == kSampleCombination);
  return combination;
}

class DirectoryLayout {
 public:
  DirectoryLayout(const FileSystem& system, const std::string& directory, std::ostream& out)
      : files_(system, directory), out_(out) {}

  const DosFiles& files() const { return files_; }

  // True when the file, found without regard to case, is there; it is then
  // kept and reported so.
  bool Has(const std::string& name) const {
    if (!files_.system().exists(files_.resolve(name))) return false;
    Report(name, "kept: it is there already");
    return true;
  }

  // Writes a new file whole; one that appeared meanwhile is kept.
  void Create(const std::string& name, const std::vector<std::string>& lines, const std::string& note) {
    if (files_.create(name, lines)) Report(name, "written" + note);
    else Report(name, "kept: it is there already");
  }

  // Writes a new script whole, executable, with Unix line ends.
  void CreateScript(const std::string& name, const std::string& text, const std::string& note) {
    const std::string path = files_.resolve(name);
    const std::string directory = path.substr(0, path.rfind('/') + 1);
    if (files_.system().create(directory, name, path, text, 0755)) Report(name, "written" + note);
    else Report(name, "kept: it is there already");
  }

 private:
  void Report(const std::string& name, const std::string& what) const {
    out_ << "  " << name << std::string(14 - std::min<std::size_t>(name.size(), 13), ' ') << what << "\n";
  }

  DosFiles files_;
  std::ostream& out_;
};

// The drop file that DOOR.CFG line 1 chooses.
std::string DropFileName(const std::string& configLine) {
  const DropFileFormat* format = FindDropFileFormat(configLine);
  return format ? format->helpText : "no known drop file: \"" + configLine + "\"";
}

// The directory as an absolute path ending in "/", as DOOR.CFG names
// directories.
std::string DirectoryPath(const std::string& given) {
  std::string path = fs::absolute(given).lexically_normal().string();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// A word for the shell, quoted so that no character of a path can change
// what the script does.
std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string LauncherScript(const std::string& directory, const std::string& doorProgram) {
  return "#!/bin/sh\n"
         "# The Zarvo in its door directory, as zarvocfg --init wrote it. Every BBS\n"
         "# can start this: it finds out the caller's terminal unless the BBS says.\n"
         "cd " + ShellQuoted(directory) + " || exit 1\n"
         "ZARVO_TERMINAL=${ZARVO_TERMINAL:-auto}\n"
         "export ZARVO_TERMINAL\n"
         "exec " + ShellQuoted(doorProgram) + " \"$@\"\n";
}

int DrawRandomNumber() {
  static std::random_device source;
  return std::uniform_int_distribution<int>(1, 99)(source);
}

bool LayOutDoorDirectory(const DoorDirectoryRequest& request, std::ostream& out, std::ostream& err) {
  std::string directory;
  try {
    directory = DirectoryPath(request.directory);
    request.system.makeDirectories(directory);
    out << "Door directory " << directory << "\n";
    DirectoryLayout layout(request.system, directory, out);

    std::string dropFileType = "1";
    std::string dropFileDir = directory;
    if (layout.Has("DOOR.CFG")) {
      try {
        std::vector<std::string> config = layout.files().readLines("DOOR.CFG", 2);
        dropFileType = config[0];
        dropFileDir = config[1];
      } catch (const std::exception&) {
        // A DOOR.CFG that cannot be read yet: the editor will say so.
      }
    } else {
      std::vector<std::string> config = AskConfigLines(DefaultAnswers(directory), request.answers, out);
      dropFileType = config[0];
      dropFileDir = config[1];
      layout.Create("DOOR.CFG", config, "");
    }
    if (!layout.Has("ZARVO.DAT")) {
      std::array<int, 3> combination = FreshCombination(request.drawNumber);
      std::vector<std::string> data;
      for (int number : combination) data.push_back(std::to_string(number));
      data.insert(data.end(), {"Gold Bars", "Y", "N", "10"});
      layout.Create("ZARVO.DAT", data,
                    "; the combination is " + data[0] + " " + data[1] + " " + data[2] +
                        " (shown only this once)");
    }
    if (!layout.Has("ZARVO.SYS")) layout.Create("ZARVO.SYS", {"CLOSED"}, " (the safe is closed)");
    if (!layout.Has("LASTPLAY.DAT")) layout.Create("LASTPLAY.DAT", {"NOBODY YET"}, "");
    if (!layout.Has("LOCKOUT.LST")) layout.Create("LOCKOUT.LST", {}, " (nobody is locked out)");
    if (!layout.Has("zarvo.sh"))
      layout.CreateScript("zarvo.sh", LauncherScript(directory, request.doorProgram),
                          " (runs " + request.doorProgram + " here)");

    out << "\nPoint the BBS at it:\n"
        << "  program:    " << directory << "zarvo.sh\n"
        << "  start in:   " << directory << "\n"
        << "  drop file:  " << DropFileName(dropFileType) << " (DOOR.CFG line 1), written into "
        << dropFileDir << "\n"
        << "              or named on the command line: --dropfile PATH\n"
        << "  the line:   ZARVO_COM1 or --com1= (stdio, fd:N, telnet:N, tcp:HOST:PORT or\n"
        << "              a device; DOOR32.SYS names it itself)\n"
        << "Try it now:   cd " << directory << " && " << request.doorProgram << " LOCAL\n"
        << "Settings:     cd " << directory << " && " << request.editorProgram << "\n";
    out.flush();
    return true;
  } catch (const std::exception& failure) {
    err << "zarvocfg: " << (directory.empty() ? request.directory : directory) << ": " << failure.what()
        << "\n";
  }
  return false;
}

}  // namespace zarvo
