// The three drop-file readers, from small files in a temporary directory.
#include <filesystem>
#include <map>

#include "door/drop_files.h"
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

class DropFilesTest : public DoorTest {
 protected:
  // The record read from a file of `count` lines with `set` filled in.
  template <typename Parse>
  DropFileRecord Read(Parse parse, std::size_t count, const std::map<int, std::string>& set) {
    std::vector<std::string> lines(count, "");
    for (const auto& [line, text] : set) lines[line - 1] = text;
    dir.writeLines("drop.txt", lines);
    return parse(files.readLines("drop.txt", count));
  }
};

TEST_F(DropFilesTest, DoorSysFields) {
  DropFileRecord r = Read(ParseDoorSys, kDoorSysLines,
                          {{1, "COM2:"}, {2, "14400"}, {4, " 3 "}, {10, "MARY SMITH"}, {11, "TOWN, ST"},
                           {19, "45"}, {20, "gr"}, {52, "last"}});
  EXPECT_EQ(r.portNumber, "2");
  EXPECT_EQ(r.nodeNumber, "3");
  EXPECT_EQ(r.callerBaud, "14400");
  EXPECT_EQ(r.callerName, "MARY SMITH");
  EXPECT_EQ(r.callerCity, "TOWN, ST");
  EXPECT_EQ(r.minutesLeftText, "45");
  EXPECT_EQ(r.graphicsMode, "G");
}

TEST_F(DropFilesTest, DoorSysPortAndGraphicsTexts) {
  for (auto [text, port] : std::vector<std::pair<std::string, std::string>>{
           {"COM0:", "0"}, {"COM1:", "1"}, {"COM1", ""}, {"com1:", ""}, {"COM3:", ""}, {" COM1:", ""}})
    EXPECT_EQ(Read(ParseDoorSys, kDoorSysLines, {{1, text}}).portNumber, port) << text;
  for (auto [text, mode] : std::vector<std::pair<std::string, std::string>>{
           {"GR", "G"}, {"Ng", "M"}, {"RIP", ""}, {"GR ", ""}})
    EXPECT_EQ(Read(ParseDoorSys, kDoorSysLines, {{20, text}}).graphicsMode, mode) << text;
}

TEST_F(DropFilesTest, DorinfoFields) {
  DropFileRecord r = Read(ParseDorinfo, kDorinfoLines,
                          {{4, "COM2"}, {5, "9600 BAUD,N,8,1"}, {7, "MARY"}, {8, "SMITH"},
                           {9, "TOWN"}, {10, "0"}, {12, "20"}});
  EXPECT_EQ(r.portNumber, "2");
  EXPECT_EQ(r.callerBaud, "9600");
  EXPECT_EQ(r.callerName, "MARY SMITH");
  EXPECT_EQ(r.callerCity, "TOWN");
  EXPECT_EQ(r.graphicsMode, "M");
  EXPECT_EQ(r.minutesLeftText, "20");
}

TEST_F(DropFilesTest, DorinfoKnowsSixSpeedLinesAndTwoGraphicsValues) {
  for (auto [text, baud] : std::vector<std::pair<std::string, std::string>>{
           {"14400 BAUD,N,8,1", "14400"}, {"4800 BAUD,N,8,1", "4800"}, {"2400 BAUD,N,8,1", "2400"},
           {"1200 BAUD,N,8,1", "1200"}, {"300 BAUD,N,8,1", "300"}, {"19200 BAUD,N,8,1", ""},
           {"2400 baud,n,8,1", ""}, {"2400", ""}})
    EXPECT_EQ(Read(ParseDorinfo, kDorinfoLines, {{5, text}}).callerBaud, baud) << text;
  for (auto [text, mode] :
       std::vector<std::pair<std::string, std::string>>{{"1", "G"}, {"0", "M"}, {"2", ""}})
    EXPECT_EQ(Read(ParseDorinfo, kDorinfoLines, {{10, text}}).graphicsMode, mode) << text;
  EXPECT_EQ(Read(ParseDorinfo, kDorinfoLines, {{4, "COM1:"}}).portNumber, "");
}

TEST_F(DropFilesTest, CallinfoFieldsAndTheLocalMarkerWinning) {
  DropFileRecord r = Read(ParseCallinfo, kCallinfoLines,
                          {{1, "MARY SMITH"}, {3, "TOWN"}, {5, "15"}, {6, "color"},
                           {29, "COM2"}, {31, "2400"}});
  EXPECT_EQ(r.callerName, "MARY SMITH");
  EXPECT_EQ(r.callerCity, "TOWN");
  EXPECT_EQ(r.minutesLeftText, "15");
  EXPECT_EQ(r.graphicsMode, "G");
  EXPECT_EQ(r.portNumber, "2");
  EXPECT_EQ(r.callerBaud, "2400");
  EXPECT_EQ(Read(ParseCallinfo, kCallinfoLines, {{28, "local"}, {29, "COM1"}}).portNumber, "0");
  EXPECT_EQ(Read(ParseCallinfo, kCallinfoLines, {{6, "MONO"}}).graphicsMode, "M");
}

TEST_F(DropFilesTest, BinaryJunkAndHugeLinesAreTakenAsText) {
  std::string junk("\0\x01\xff\r", 4);
  std::vector<std::string> lines(kDoorSysLines, junk);
  lines[9] = std::string(1 << 20, 'N');
  dir.writeLines("drop.txt", lines);
  DropFileRecord r = ParseDoorSys(files.readLines("drop.txt", kDoorSysLines));
  EXPECT_EQ(r.portNumber, "");
  EXPECT_EQ(r.graphicsMode, "");
  EXPECT_EQ(r.callerName.size(), DosFiles::kMaxLine);
}

TEST_F(DropFilesTest, MissingOrShortDropFileEndsInTheTrap) {
  struct Case {
    std::string type, name;
    std::size_t lines;
  };
  for (const Case& c : std::vector<Case>{{"1", "DOOR.SYS", kDoorSysLines},
                                         {"2", "CALLINFO.BBS", kCallinfoLines},
                                         {"3", "DORINFO1.DEF", kDorinfoLines}}) {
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

}  // namespace
}  // namespace zarvo
