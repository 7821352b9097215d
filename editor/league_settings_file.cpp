#include "editor/league_settings_file.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "league/address.h"
#include "league/league_file.h"
#include "league/message.h"
#include "platform/dos_files.h"
#include "platform/run_error.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

namespace {

constexpr std::int16_t kHeadingRow = 2;
constexpr std::int16_t kLines = 10;
constexpr int kLongestPath = 255;

int LineChosen(const std::string& answer) {
  const std::string trimmed = TrimBlanks(answer);
  for (int n = 1; n <= kLines; ++n)
    if (trimmed == std::to_string(n)) return n;
  return 0;
}

AnswerRule AnAddress() {
  return [](const std::string& answer) -> std::optional<std::string> {
    const std::string trimmed = TrimBlanks(answer);
    if (!league::ParseAddress(trimmed)) return std::nullopt;
    return trimmed;
  };
}

AnswerRule AnAbsolutePath() {
  return [](const std::string& answer) -> std::optional<std::string> {
    const std::string trimmed = TrimBlanks(answer);
    if (trimmed.empty() || trimmed[0] != '/') return std::nullopt;
    return trimmed;
  };
}

// 64 hex digits, or nothing (the hub has no key of its own).
AnswerRule AKey() {
  return [](const std::string& answer) -> std::optional<std::string> {
    const std::string trimmed = TrimBlanks(answer);
    if (!trimmed.empty() && !league::IsKeyText(trimmed)) return std::nullopt;
    return trimmed;
  };
}

LinePrompt Prompt(const std::string& heading, std::vector<std::string> help, std::int16_t length,
                  const std::string& prompt, AnswerRule rule) {
  std::vector<PlacedText> texts{{kHeadingRow, kCentredColumn, heading}};
  std::int16_t row = 5;
  for (std::string& line : help) texts.push_back({row++, 3, std::move(line)});
  return {texts, AnswerInput::kField, length, prompt, std::move(rule), kLongestPath};
}

bool IsComment(const std::string& line) { return !line.empty() && line[0] == '#'; }

std::string KeywordOf(const std::string& line) { return line.substr(0, line.find_first_of(" \t")); }

// A file the door can read comes back as the door reads it: the table's
// settings in its order, the member lines after them, then its comments.
// Any other is arranged by keyword: each of the table's lines takes the
// first line of its keyword (or the keyword alone), and every other line
// follows as it stands, so that an edit overwrites no line of another kind.
std::vector<std::string> Arranged(const std::vector<std::string>& lines, const std::vector<SettingsLine>& table) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::string problem;
  std::vector<std::string> arranged;
  if (auto settings = league::ParseLeagueSettings(text, problem)) {
    const std::string formatted = league::FormatLeagueSettings(*settings);
    for (std::size_t at = 0; at < formatted.size();) {
      const std::size_t end = formatted.find("\r\n", at);
      arranged.push_back(formatted.substr(at, end - at));
      at = end + 2;
    }
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(arranged), IsComment);
    return arranged;
  }
  std::vector<bool> taken(lines.size(), false);
  for (const SettingsLine& entry : table) {
    std::size_t i = 0;
    while (i < lines.size() && (taken[i] || IsComment(lines[i]) || KeywordOf(lines[i]) != entry.keyword)) ++i;
    if (i < lines.size()) taken[i] = true;
    arranged.push_back(i < lines.size() ? lines[i] : entry.keyword);
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!taken[i]) arranged.push_back(lines[i]);
  return arranged;
}

SettingsFile MakeLeagueFile() {
  SettingsFile file;
  file.name = league::kLeagueFile;
  file.menuEntries = {"",
                      " [C]..Create New League File      ",
                      " [E]..Edit Existing League File   ",
                      " [R]..Review Existing League File ",
                      " [Q]..Quit                        ",
                      " [X]..Exit to System              ",
                      "Your Command [ C E R Q X ]: "};
  file.listBottom = 15;
  file.promptTop = 1;
  file.promptBottom = 16;
  file.fieldColumn = 1;
  file.lineChosen = LineChosen;
  file.arrange = Arranged;
  file.fileMode = 0600;
  const std::string example = "An address such as 700:1/2, or 700:1/2.1 for a point.";
  file.lines = {
      {" 1 - League address of this board...: ", "",
       Prompt("> This board's league address <", {example}, 20, "Address: ", AnAddress()), "address"},
      {" 2 - League address of the hub......: ", "",
       Prompt("> The hub's league address <", {example, "On the hub itself, its own address."}, 20,
              "Hub: ", AnAddress()),
       "hub"},
      {" 3 - Board's name in the league.....: ", "",
       Prompt("> This board's name as the league shows it <", {}, 40, "Name: ", NotEmpty()), "name"},
      {" 4 - Mailer's BSO outbound..........: ", "",
       Prompt("> The mailer's outbound directory <",
              {"The BinkleyTerm-style outbound of this board's zone, such as", "/var/spool/ftn/outb"}, 60,
              "Outbound: ", AnAbsolutePath()),
       "outbound"},
      {" 5 - Mailer's secure inbound........: ", "",
       Prompt("> The mailer's secure inbound directory <",
              {"Where the mailer puts what password-protected sessions bring,",
               "such as /var/spool/ftn/inb (never the unsecure inbound)."},
              60, "Inbound: ", AnAbsolutePath()),
       "inbound"},
      {" 6 - Key shared with the hub........: ", "",
       Prompt("> The key this board shares with the hub <",
              {"64 hex digits, the same in the hub's member line of this board.",
               "Leave it empty on the hub."},
              64, "Key: ", AKey()),
       "key", true},
      {" 7 - Flavour of the mail............: ", "",
       Prompt("> The flavour to send with <", {"normal, hold, crash or direct"}, 6, "Flavour: ",
              TrimmedOneOf({"normal", "hold", "crash", "direct"})),
       "flavour"},
      {" 8 - League bulletin, plain.........: ", "",
       Prompt("> Path and file name of the plain league bulletin <", {"Empty for none."}, 60,
              "Plain bulletin: ", AnyText()),
       "bulletin"},
      {" 9 - League bulletin, ANSI..........: ", "",
       Prompt("> Path and file name of the ANSI league bulletin <", {"Empty for none."}, 60,
              "ANSI bulletin: ", AnyText()),
       "ansi-bulletin"},
      {"10 - The mailer's group.............: ", "",
       Prompt("> The group of the mailer's user <",
              {"The group that may read and empty the door's spool;", "empty when the mailer runs as the door's user."},
              30, "Group: ", AnyText()),
       "spool-group"},
  };
  for (SettingsLine& line : file.lines) line.reviewLabel = line.editLabel;
  return file;
}

}  // namespace

const SettingsFile& LeagueSettingsFile() {
  static const SettingsFile file = MakeLeagueFile();
  return file;
}

bool WriteNewLeagueFile(const FileSystem& system, const std::string& directory, std::ostream& out,
                        std::ostream& err) {
  league::LeagueSettings settings;
  settings.address = {700, 1, 2, 0};
  settings.hub = {700, 1, 1, 0};
  settings.boardName = "My BBS";
  settings.outbound = "/var/spool/ftn/outb";
  settings.inbound = "/var/spool/ftn/inb";
  settings.key = league::NewKeyText();
  const std::string text = league::FormatLeagueSettings(settings);
  try {
    DosFiles files(system, directory);
    std::string name;
    const std::string where = files.resolveDirectory(league::kLeagueFile, &name);
    if (!system.create(where, name, files.resolve(league::kLeagueFile), text, 0600)) {
      out << league::kLeagueFile << ": kept as it is\n";
      return true;
    }
  } catch (const RunError& error) {
    err << "zarvocfg: " << league::kLeagueFile << ": " << error.what() << "\n";
    return false;
  }
  out << league::kLeagueFile << ": written for a board of a league, readable by you alone.\n"
      << "Set its address, the hub's, the name, the mailer's outbound and secure\n"
      << "inbound (zarvocfg --league), then send the hub's sysop, as you would a\n"
      << "session password, its member line for this board:\n"
      << "  member " << settings.address.text() << " " << settings.key << " " << settings.boardName << "\n";
  return true;
}

}  // namespace zarvo
