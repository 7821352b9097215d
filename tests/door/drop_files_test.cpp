// The drop-file readers, from small files in a temporary directory and from
// files written the way today's BBSes write them (drop_files/), and the
// choice of a reader by DOOR.CFG line 1 or by the name of the file.
#include <filesystem>
#include <map>

#include "dropfiles/drop_files.h"
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

// DOOR.CFG line 1 for each format.
const std::string kDoorSys = "1", kCallinfo = "2", kDorinfo = "3", kDoor32Sys = "4";

// The tables below name a record's line by the port number of the drop
// files ("0" local, "1", "2"; "" none; a handed line is COM1's, as DOOR32.SYS
// has it), and its graphics by "G", "M" or "".
std::string Port(const DropFileRecord& r) {
  switch (r.line) {
    case CallLine::kLocal: return "0";
    case CallLine::kCom1: case CallLine::kHanded: return "1";
    case CallLine::kCom2: return "2";
    case CallLine::kNone: break;
  }
  return "";
}
std::string GraphicsLetter(const DropFileRecord& r) {
  return r.graphics == Graphics::kAnsi ? "G" : r.graphics == Graphics::kPlain ? "M" : "";
}
std::optional<HandedLine> Handed(const DropFileRecord& r) {
  if (r.line != CallLine::kHanded) return std::nullopt;
  return r.handedLine;
}

class DropFilesTest : public DoorTest {
 protected:
  // The record read by the format that DOOR.CFG line 1 `type` chooses, from
  // a file of the lines it needs with `set` filled in.
  DropFileRecord Read(const std::string& type, const std::map<int, std::string>& set) {
    const DropFileFormat* format = FindDropFileFormat(type);
    std::vector<std::string> lines(format->linesNeeded, "");
    for (const auto& [line, text] : set) lines[line - 1] = text;
    dir.writeLines("drop.txt", lines);
    return format->parse(files.readLines("drop.txt", format->linesNeeded));
  }
};

TEST_F(DropFilesTest, DoorSysFields) {
  DropFileRecord r = Read(kDoorSys, {{1, "COM2:"},
                                     {2, "14400"},
                                     {4, " 3 "},
                                     {10, "MARY SMITH"},
                                     {11, "TOWN, ST"},
                                     {19, "45"},
                                     {20, "gr"}});
  EXPECT_EQ(Port(r), "2");
  EXPECT_EQ(r.nodeNumber, "3");
  EXPECT_EQ(r.callerSpeed.text, "14400");
  EXPECT_EQ(r.callerName, "MARY SMITH");
  EXPECT_EQ(r.callerCity, "TOWN, ST");
  EXPECT_EQ(r.minutesLeft, 45);
  EXPECT_EQ(GraphicsLetter(r), "G");
}

TEST_F(DropFilesTest, DoorSysPortAndGraphicsTexts) {
  for (auto [text, port] : std::vector<std::pair<std::string, std::string>>{
           {"COM0:", "0"}, {"COM1:", "1"}, {"COM1", "1"}, {"com1:", "1"}, {"Com2", "2"}, {"COM0", "0"},
           {"COM3:", ""}, {" COM1:", ""}, {"COM1::", ""}, {"1", ""}, {"COM", ""}})
    EXPECT_EQ(Port(Read(kDoorSys, {{1, text}})), port) << text;
  for (auto [text, mode] : std::vector<std::pair<std::string, std::string>>{
           {"GR", "G"}, {"Ng", "M"}, {"RIP", ""}, {"GR ", ""}})
    EXPECT_EQ(GraphicsLetter(Read(kDoorSys, {{20, text}})), mode) << text;
}

TEST_F(DropFilesTest, DorinfoFields) {
  DropFileRecord r = Read(kDorinfo, {{4, "COM2"},
                                     {5, "9600 BAUD,N,8,1"},
                                     {7, "MARY"},
                                     {8, "SMITH"},
                                     {9, "TOWN"},
                                     {10, "0"},
                                     {12, "20"}});
  EXPECT_EQ(Port(r), "2");
  EXPECT_EQ(r.callerSpeed.text, "9600");
  EXPECT_EQ(r.callerName, "MARY SMITH");
  EXPECT_EQ(r.callerCity, "TOWN");
  EXPECT_EQ(GraphicsLetter(r), "M");
  EXPECT_EQ(r.minutesLeft, 20);
}

TEST_F(DropFilesTest, DorinfoSpeedLinesOfAnySpeedAndItsGraphicsValues) {
  for (auto [text, baud] : std::vector<std::pair<std::string, std::string>>{
           {"14400 BAUD,N,8,1", "14400"}, {"4800 BAUD,N,8,1", "4800"}, {"2400 BAUD,N,8,1", "2400"},
           {"1200 BAUD,N,8,1", "1200"}, {"300 BAUD,N,8,1", "300"}, {"19200 BAUD,N,8,1", "19200"},
           {"115200 BAUD,N,8,1", "115200"}, {"0 BAUD,N,8,1", "0"}, {"57600", "57600"},
           {"2400 baud,n,8,1", ""}, {"2400 BAUD,E,7,1", ""}, {" BAUD,N,8,1", ""}, {"", ""},
           {"-2400", ""}, {"2400 ", ""}, {"fast", ""}})
    EXPECT_EQ(Read(kDorinfo, {{5, text}}).callerSpeed.text, baud) << text;
  for (auto [text, mode] : std::vector<std::pair<std::string, std::string>>{
           {"1", "G"}, {"2", "G"}, {"0", "M"}, {"3", ""}, {"ANSI", ""}})
    EXPECT_EQ(GraphicsLetter(Read(kDorinfo, {{10, text}})), mode) << text;
  // Its port is read exactly as before.
  for (const char* text : {"COM1:", "com1", "1"})
    EXPECT_EQ(Port(Read(kDorinfo, {{4, text}})), "") << text;
}

TEST_F(DropFilesTest, CallinfoFieldsAndTheLocalMarkerWinning) {
  DropFileRecord r =
      Read(kCallinfo,
           {{1, "MARY SMITH"}, {3, "TOWN"}, {5, "15"}, {6, "color"}, {29, "COM2"}, {31, "2400"}});
  EXPECT_EQ(r.callerName, "MARY SMITH");
  EXPECT_EQ(r.callerCity, "TOWN");
  EXPECT_EQ(r.minutesLeft, 15);
  EXPECT_EQ(GraphicsLetter(r), "G");
  EXPECT_EQ(Port(r), "2");
  EXPECT_EQ(r.callerSpeed.text, "2400");
  EXPECT_EQ(Port(Read(kCallinfo, {{28, "local"}, {29, "COM1"}})), "0");
  EXPECT_EQ(GraphicsLetter(Read(kCallinfo, {{6, "MONO"}})), "M");
  for (auto [text, port] : std::vector<std::pair<std::string, std::string>>{
           {"1", "1"}, {"0", "0"}, {"2", "2"}, {"com2", "2"}, {"3", ""}, {"COM1:", ""}, {"", ""}, {"01", ""}})
    EXPECT_EQ(Port(Read(kCallinfo, {{29, text}})), port) << text;
}

TEST_F(DropFilesTest, Door32SysFields) {
  DropFileRecord r = Read(kDoor32Sys, {{1, "2"}, {2, "7"}, {3, "38400"}, {4, "Mystic 1.12"}, {5, "12"},
                                       {6, "Mary Smith"}, {7, "msmith"}, {8, "100"}, {9, "58"}, {10, "1"},
                                       {11, " 3 "}});
  EXPECT_EQ(Port(r), "1");
  EXPECT_EQ(Handed(r), (HandedLine{HandedLine::Kind::kTelnet, 7}));
  EXPECT_EQ(r.callerSpeed.text, "38400");
  EXPECT_EQ(r.callerName, "Mary Smith");
  EXPECT_EQ(r.callerCity, "");
  EXPECT_EQ(r.minutesLeft, 58);
  EXPECT_EQ(GraphicsLetter(r), "G");
  EXPECT_EQ(r.nodeNumber, "3");
  EXPECT_EQ(Read(kDoor32Sys, {{1, "2"}, {7, "msmith"}}).callerName, "msmith");
}

TEST_F(DropFilesTest, Door32SysCommTypesHandlesAndEmulations) {
  using Kind = HandedLine::Kind;
  struct Case {
    std::string commType, handle, port;
    std::optional<HandedLine> line;
  };
  for (const Case& c : std::vector<Case>{{"0", "0", "0", std::nullopt},
                                         {"1", "4", "1", HandedLine{Kind::kSerial, 4}},
                                         {" 2 ", " 5", "1", HandedLine{Kind::kTelnet, 5}},
                                         {"2", "-1", "1", HandedLine{Kind::kTelnet, -1}},
                                         {"2", "socket", "1", HandedLine{Kind::kTelnet, -1}},
                                         {"2", "99999999999", "1", HandedLine{Kind::kTelnet, -1}},
                                         {"3", "5", "", std::nullopt},
                                         {"", "5", "", std::nullopt},
                                         {"telnet", "5", "", std::nullopt}}) {
    DropFileRecord r = Read(kDoor32Sys, {{1, c.commType}, {2, c.handle}});
    EXPECT_EQ(Port(r), c.port) << c.commType << "/" << c.handle;
    EXPECT_EQ(Handed(r), c.line) << c.commType << "/" << c.handle;
  }
  for (auto [text, mode] : std::vector<std::pair<std::string, std::string>>{
           {"0", "M"}, {"1", "G"}, {"2", "G"}, {"3", "G"}, {"4", "G"}, {"ansi", "G"}, {"ASCII", "M"},
           {"5", ""}, {"", ""}, {"10", ""}})
    EXPECT_EQ(GraphicsLetter(Read(kDoor32Sys, {{10, text}})), mode) << text;
}

TEST(DropFileFormats, KnownNamesGiveTheirFormat) {
  for (auto [name, type] : std::vector<std::pair<std::string, std::string>>{
           {"DOOR.SYS", "1"}, {"/bbs/node1/door.sys", "1"}, {"C:\\PCB\\CALLINFO.BBS", "2"},
           {"drop/node2/DORINFO2.DEF", "3"}, {"dorinfo1.def", "3"}, {"DORINFOA.DEF", "3"},
           {"DORINFO.DEF", "3"}, {"node1/door32.sys", "4"}, {"door.sys.bak", ""}, {"node1/", ""},
           {"DOOR32.SYS/x", ""}, {"chain.txt", ""}, {"DORINFO", ""}, {"INFO.DEF", ""}}) {
    const DropFileFormat* format = FindDropFileFormatByName(name);
    EXPECT_EQ(format ? format->configValue : "", type) << name;
  }
}

TEST_F(DropFilesTest, BinaryJunkAndHugeLinesAreTakenAsText) {
  std::string junk("\0\x01\xff\r", 4);
  std::vector<std::string> lines(52, junk);
  lines[9] = std::string(1 << 20, 'N');
  dir.writeLines("drop.txt", lines);
  DropFileRecord r = ParseDoorSys(files.readLines("drop.txt", 52));
  EXPECT_EQ(Port(r), "");
  EXPECT_EQ(GraphicsLetter(r), "");
  EXPECT_EQ(r.callerName.size(), DosFiles::kMaxLine);
}

TEST_F(DropFilesTest, Door32SysOfJunkOpensNoLine) {
  std::string junk("\0\x01\xff\r", 4);
  std::vector<std::string> lines(11, junk);
  lines[1] = std::string(1 << 20, '7');  // a handle of a million digits
  dir.writeLines("drop.txt", lines);
  DropFileRecord r = ParseDoor32Sys(files.readLines("drop.txt", 11));
  EXPECT_EQ(Port(r), "");
  EXPECT_EQ(Handed(r), std::nullopt);
  EXPECT_EQ(GraphicsLetter(r), "");
  lines[0] = "2";
  dir.writeLines("drop.txt", lines);
  EXPECT_EQ(ParseDoor32Sys(files.readLines("drop.txt", 11)).handedLine,
            (HandedLine{HandedLine::Kind::kTelnet, -1}));
}

TEST_F(DropFilesTest, MissingOrShortDropFileEndsInTheTrap) {
  struct Case {
    std::string type, name;
    std::size_t lines;
  };
  for (const Case& c : std::vector<Case>{{kDoorSys, "DOOR.SYS", 20},
                                         {kCallinfo, "CALLINFO.BBS", 31},
                                         {kDorinfo, "DORINFO1.DEF", 12},
                                         {kDoor32Sys, "DOOR32.SYS", 11}}) {
    SCOPED_TRACE(c.name);
    auto config = DefaultConfig();
    config[0] = c.type;
    dir.writeLines("DOOR.CFG", config);
    dir.remove("DOOR.SYS");
    for (int shortBy : {-1, 1}) {
      dir.remove("door.err");
      if (shortBy > 0) dir.writeLines(c.name, std::vector<std::string>(c.lines - 1, "COM1:"));
      FakeConsole pc;
      Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
      EXPECT_EQ(run.Run(""), 1);
      EXPECT_EQ(dir.read("door.err"), ErrorRecord(shortBy > 0 ? error_code::kInputPastEnd
                                                               : error_code::kFileNotFound));
      dir.remove(c.name);
    }
  }
  EXPECT_EQ(opener.opened, 0);
}

TEST_F(DropFilesTest, DirectoryIsAPlainPrefixFoundWithoutRegardToCase) {
  std::filesystem::create_directory(dir.path() + "/pcb");
  dir.remove("DOOR.SYS");
  DoorSysCaller caller;
  caller.name = "FROM PCB";
  dir.writeLines("pcb/DOOR.SYS", DoorSysLines(caller));
  auto config = DefaultConfig();
  config[1] = "PCB\\";
  dir.writeLines("DOOR.CFG", config);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(door.call.callerName, "FROM PCB");

  // Without the final backslash the name runs together: PCBdoor.sys.
  config[1] = "PCB";
  dir.writeLines("DOOR.CFG", config);
  FakeConsole pc;
  Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
  EXPECT_EQ(run.Run(""), 1);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kFileNotFound));
}

// DOOR.CFG line 1 "4": DOOR32.SYS is read and its handle is the caller's
// line, whatever COM1 stands for.
TEST_F(DropFilesTest, Door32SysHandsItsLineToTheDoor) {
  auto config = DefaultConfig();
  config[0] = kDoor32Sys;
  dir.writeLines("DOOR.CFG", config);
  dir.writeLines("door32.sys", {"2", "9", "38400", "Mystic", "1", "Mary Smith", "mary", "20", "30", "1", "1"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(door.call.callerName, "Mary Smith");
  EXPECT_EQ(door.call.displayBaud, "38400");
  EXPECT_EQ(opener.openedHanded, (HandedLine{HandedLine::Kind::kTelnet, 9}));
  EXPECT_EQ(opener.openedSpeed, LineSpeed("38400"));

  // A comm type of none of 0 to 2, or a handle that does not open; the
  // failure names the handle for the program's check of standard error,
  // and the sysop's line on standard error says what was wrong.
  const std::vector<std::string> good = {"2", "9", "38400", "B", "1", "N", "n", "1", "30", "1", "1"};
  std::vector<std::string> badType = good, badHandle = good;
  badType[0] = "5";
  badHandle[1] = "-1";
  struct Case {
    std::vector<std::string> lines;
    int openFailsWith, lineDescriptor;
    std::string said;
  };
  for (const Case& c : std::vector<Case>{{badType, 0, -1, "DOOR32.SYS comm type 0 to 2"},
                                         {badHandle, error_code::kDeviceUnavailable, -1, ""},
                                         {good, error_code::kDeviceUnavailable, 9, ""}}) {
    dir.remove("door.err");
    dir.writeLines("door32.sys", c.lines);
    FakeConsole pc;
    opener.failWith = c.openFailsWith;
    Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
    EXPECT_EQ(run.Run(""), 1);
    EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kDeviceUnavailable));
    ASSERT_TRUE(run.failure());
    EXPECT_EQ(run.failure()->code, error_code::kDeviceUnavailable);
    EXPECT_FALSE(run.failure()->what.empty());
    EXPECT_NE(run.failure()->what.find(c.said), std::string::npos) << run.failure()->what;
    EXPECT_EQ(run.failure()->lineDescriptor, c.lineDescriptor);
  }
}

TEST_F(DropFilesTest, TheCommandLinesDropFileReplacesLineTwoAndNamesItsFormat) {
  std::filesystem::create_directories(dir.path() + "/drop/node2");
  dir.writeLines("drop/node2/DORINFO2.DEF",
                 {"B", "S", "S", "COM1", "57600", "0", "ANN", "LEE", "LAKESIDE", "1", "30", "25"});
  DoorSysCaller caller;
  caller.name = "FROM NODE 2";
  dir.writeLines("drop/node2/door.sys", DoorSysLines(caller));
  dir.writeLines("drop/node2/custom.txt", DoorSysLines(caller));
  struct Case {
    std::string path, name;
  };
  // DOOR.CFG says DOOR.SYS in the door's directory (JOHN DOE).
  for (const Case& c : std::vector<Case>{{dir.path() + "/drop/node2/DORINFO2.DEF", "ANN LEE"},
                                         {"drop/NODE2/dorinfo2.def", "ANN LEE"},
                                         {"drop/node2", "FROM NODE 2"},
                                         {"drop/node2/", "FROM NODE 2"},
                                         {"drop/node2/custom.txt", "FROM NODE 2"}}) {
    FakeConsole pc;
    Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
    run.dropFilePath = c.path;
    EXPECT_EQ(run.Run(""), 0) << c.path;
    EXPECT_EQ(run.call.callerName, c.name) << c.path;
  }
  FakeConsole pc;
  Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
  run.dropFilePath = "drop/node9/DORINFO9.DEF";
  EXPECT_EQ(run.Run(""), 1);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kPathNotFound));
}

// Files written the way today's BBSes write them: each reads to what the
// caller is, whatever its line ends, extra lines or way of writing the port.
TEST(BbsDropFiles, ReadAsTheBbsMeantThem) {
  using Kind = HandedLine::Kind;
  struct Want {
    std::string port, callerName, callerCity;
    long minutesLeft;
    std::string speed, graphics, nodeNumber;
    std::optional<HandedLine> handedLine;
  };
  struct Case {
    std::string file;
    Want want;
  };
  const Case cases[] = {
      {"wwiv/door.sys", {"1", "Mary Smith", "Springfield, IL", 45, "38400", "G", "1", std::nullopt}},
      {"wwiv/callinfo.bbs", {"1", "Mary Smith", " ", 45, "38400", "G", "", std::nullopt}},
      {"wwiv/dorinfo1.def", {"1", "Mary Smith", "Springfield, IL", 45, "38400", "G", "", std::nullopt}},
      // Seconds on line 9, read as written.
      {"wwiv/door32.sys", {"1", "Mary Smith", "", 2700, "38400", "G", "1", HandedLine{Kind::kTelnet, 5}}},
      {"telegard/door.sys", {"1", "JOHN DOE", "SPRINGFIELD", 30, "19200", "G", "1", std::nullopt}},
      {"maximus/door.sys", {"2", "Ann Lee", "Lakeside", 60, "19200", "M", "1", std::nullopt}},
      {"x84/callinfo.bbs", {"1", "ANN LEE", "LAKESIDE", 20, "57600", "G", "", std::nullopt}},
      {"enigma/node2/DORINFO2.DEF", {"1", "mary mary", "", 546, "57600", "G", "", std::nullopt}},
      {"enigma/node1/DOOR32.SYS",
       {"1", "Mary Smith", "", 546, "57600", "G", "1", HandedLine{Kind::kTelnet, -1}}},
      {"synchronet/dorinfo1.def",
       {"1", "Mary Smith", "Springfield, IL", 45, "115200", "G", "", std::nullopt}},
      {"synchronet/door32.sys",
       {"1", "Mary Smith", "", 45, "115200", "G", "2", HandedLine{Kind::kTelnet, 7}}},
      {"synchronet-stdio/door32.sys", {"0", "Mary Smith", "", 45, "115200", "G", "2", std::nullopt}},
      {"mystic/door32.sys", {"1", "g00r00", "", 58, "38400", "G", "1", HandedLine{Kind::kTelnet, 6}}},
      // Files the door has always read read as they did.
      {"renegade/dorinfo1.def", {"2", "JOHN DOE", "SPRINGFIELD", 25, "2400", "G", "", std::nullopt}},
      {"icyboard/door.sys", {"1", "JOHN DOE", "SPRINGFIELD", 30, "9600", "G", "1", std::nullopt}},
  };
  DosFiles fixtures(SystemFileSystem(), std::string(ZARVO_SOURCE_DIR) + "/tests/door/drop_files");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const DropFileFormat* format = FindDropFileFormatByName(c.file);
    ASSERT_NE(format, nullptr);
    DropFileRecord got = format->parse(fixtures.readLines(c.file, format->linesNeeded));
    EXPECT_EQ(Port(got), c.want.port);
    EXPECT_EQ(got.callerName, c.want.callerName);
    EXPECT_EQ(got.callerCity, c.want.callerCity);
    EXPECT_EQ(got.minutesLeft, c.want.minutesLeft);
    EXPECT_EQ(got.callerSpeed.text, c.want.speed);
    EXPECT_EQ(GraphicsLetter(got), c.want.graphics);
    EXPECT_EQ(got.nodeNumber, c.want.nodeNumber);
    EXPECT_EQ(Handed(got), c.want.handedLine);
  }
}

}  // namespace
}  // namespace zarvo
