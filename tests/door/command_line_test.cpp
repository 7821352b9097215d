// The door's command line: options, the command word from the rest, and
// what a bad command line gets.
#include "door/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvo {
namespace {

using Action = CommandLine::Action;
using Settings = std::vector<std::pair<std::string, std::string>>;

TEST(CommandLine, OptionsAreTakenOutAndTheRestIsTheCommandTail) {
  struct Case {
    std::vector<std::string> arguments;
    std::string tail;
    std::optional<std::string> dropFile;
    Settings settings;
  };
  const Case cases[] = {
      {{}, "", std::nullopt, {}},
      {{"LOCAL"}, "LOCAL", std::nullopt, {}},
      {{"reset", "now"}, "reset now", std::nullopt, {}},
      {{"LOCAL "}, "LOCAL ", std::nullopt, {}},
      {{"--dropfile", "/bbs/drop/node2/DORINFO2.DEF"}, "", "/bbs/drop/node2/DORINFO2.DEF", {}},
      {{"-D", "node1", "LOCAL"}, "LOCAL", "node1", {}},
      {{"--dropfile=/srv/node3/"}, "", "/srv/node3/", {}},
      {{"--com1=tcp:127.0.0.1:4000", "--dropfile", "d"}, "", "d", {{"ZARVO_COM1", "tcp:127.0.0.1:4000"}}},
      {{"--com2", "telnet:5", "x"}, "x", std::nullopt, {{"ZARVO_COM2", "telnet:5"}}},
      {{"--drive=c:/srv/bbs", "--drive=D:/mnt"}, "", std::nullopt,
       {{"ZARVO_DRIVE_C", "/srv/bbs"}, {"ZARVO_DRIVE_D", "/mnt"}}},
      {{"--terminal=utf8"}, "", std::nullopt, {{"ZARVO_TERMINAL", "utf8"}}},
      // A single dash is no option but -D; after "--" nothing is one.
      {{"-x", "RESET"}, "-x RESET", std::nullopt, {}},
      {{"--", "--help", "-D"}, "--help -D", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::kRun) << shown << " " << line.problem;
    EXPECT_EQ(line.commandTail, c.tail) << shown;
    EXPECT_EQ(line.dropFile, c.dropFile) << shown;
    EXPECT_EQ(line.settings, c.settings) << shown;
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"RESET", "--help"}).action, Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"--version", "--com1=stdio"}).action, Action::kVersion);
  EXPECT_NE(std::string(kDoorUsage).find("--dropfile"), std::string::npos);
}

TEST(CommandLine, WatchTakesItsChoiceAndStandsAlone) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string choice;
  } cases[] = {
      {{"--watch"}, Action::kWatch, ""},
      {{"--watch", "3"}, Action::kWatch, "3"},
      {{"--watch", "/tmp/zarvo-0/node3-42.sock"}, Action::kWatch, "/tmp/zarvo-0/node3-42.sock"},
      {{"--watch", "3", "LOCAL"}, Action::kUsageError, ""},
      {{"LOCAL", "--watch"}, Action::kUsageError, ""},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.size() << " " << c.arguments.back();
    EXPECT_EQ(line.watchChoice, c.choice);
  }
}

TEST(CommandLine, AnUnknownOptionOrAMissingValueIsAUsageError) {
  const std::vector<std::string> bad[] = {
      {"--dropfle", "x"}, {"--COM1=stdio"}, {"--dropfile"}, {"-D"}, {"--dropfile="},
      {"--com1"},         {"--drive=C"},    {"--drive=1:/x"}, {"--drive=C:"}, {"LOCAL", "--watch-out"}};
  for (const auto& arguments : bad) {
    CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::kUsageError) << arguments[0];
    EXPECT_FALSE(line.problem.empty()) << arguments[0];
  }
}

// The settings: the environment's ZARVO_ variables, the command line over
// them, and what the sysop's shell is given of them.
TEST(DoorSettings, TheCommandLineWinsOverTheEnvironment) {
  const NamedSettings environment = {
      {"PATH", "/bin"},           {"ZARVO_COM1", "/dev/ttyS3"}, {"ZARVO_COM2", ""},
      {"ZARVO_TERMINAL", "utf8"}, {"ZARVO_DRIVE_C", "/srv/bbs"}, {"ZARVO_DRIVE_c", "/lower"},
      {"ZARVO_DRIVE_D", "/old"},  {"ZARVO_DRIVE_CC", "/x"},      {"ZARVO_SOMETHING", "else"}};
  const DoorSettings settings = ReadDoorSettings(
      environment, ParseCommandLine({"--com1=stdio", "--drive=d:/mnt", "-D", "node1/DOOR.SYS", "LOCAL"}));
  EXPECT_EQ(settings.com1, "stdio");
  EXPECT_EQ(settings.com2, "");
  EXPECT_EQ(settings.terminal, "utf8");
  EXPECT_EQ(settings.dropFile, "node1/DOOR.SYS");
  EXPECT_EQ(settings.drive('c'), "/srv/bbs");
  EXPECT_EQ(settings.drive('D'), "/mnt");
  EXPECT_EQ(settings.drive('E'), std::nullopt);
  EXPECT_EQ(settings.environment(), (std::vector<std::string>{"ZARVO_COM1=stdio", "ZARVO_TERMINAL=utf8",
                                                              "ZARVO_DRIVE_C=/srv/bbs", "ZARVO_DRIVE_D=/mnt"}));
}

// The paths of this run and the relay: taken from the command line, and the
// relay also from the environment of a BBS that names itself as relaying.
TEST(DoorSettings, LogDirectoryAndRawSocket) {
  struct Case {
    NamedSettings environment;
    std::vector<std::string> arguments;
    std::optional<std::string> logDir;
    bool rawSocket;
  };
  const Case cases[] = {
      {{}, {}, std::nullopt, false},
      {{}, {"--logdir", "/srv/logs/node2"}, "/srv/logs/node2", false},
      {{}, {"--logdir=logs/", "--raw-socket"}, "logs/", true},
      {{{"SBBSNODE", "/sbbs/node1/"}}, {"-D", "door32.sys"}, std::nullopt, true},
      {{{"SBBSCTRL", "/sbbs/ctrl/"}}, {}, std::nullopt, true},
      {{{"PATH", "/bin"}, {"ZARVO_COM1", "stdio"}}, {}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const DoorSettings settings = ReadDoorSettings(c.environment, ParseCommandLine(c.arguments));
    EXPECT_EQ(settings.logDir, c.logDir);
    EXPECT_EQ(settings.rawSocket, c.rawSocket);
    EXPECT_EQ(settings.environment().size(), c.environment.size() == 2 ? 1u : 0u) << "the shell sees ZARVO_ only";
  }
  EXPECT_EQ(ParseCommandLine({"--logdir"}).action, Action::kUsageError);
  EXPECT_EQ(ParseCommandLine({"--raw-socket=yes"}).action, Action::kUsageError);
}

TEST(DoorSettings, AnEmptyValueIsNoSetting) {
  DoorSettings settings = ReadDoorSettings({{"ZARVO_COM2", "fd:4"}, {"ZARVO_DRIVE_C", "/srv"}}, ParseCommandLine({}));
  EXPECT_TRUE(settings.set("ZARVO_COM2", ""));
  EXPECT_TRUE(settings.set("ZARVO_DRIVE_C", ""));
  EXPECT_FALSE(settings.set("ZARVO_COM3", "stdio"));
  EXPECT_EQ(settings.drive('C'), std::nullopt);
  EXPECT_EQ(settings.dropFile, std::nullopt);
  EXPECT_TRUE(settings.environment().empty());
}

}  // namespace
}  // namespace zarvo
