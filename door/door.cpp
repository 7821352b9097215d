// The run of the door: start-up in its order, the early exits, and the
// fatal-error trap that every unexpected failure ends in.
#include "door/door.h"

#include <cmath>
#include <new>

#include "dropfiles/drop_files.h"
#include "platform/run_error.h"
#include "platform/text_values.h"
#include "toolkit/screen/timing.h"

namespace zarvo {

namespace {
// The share of a second over which the doors' wake-ups are spread.
constexpr double kWakePhaseSpan = 0.9;
}  // namespace

Door::Door(Console& console, LinkOpener& links, DosFiles& files, GameEntry enterGame,
           ResetEntry resetGame)
    : console_(console),
      links_(links),
      files_(files),
      enterGame_(std::move(enterGame)),
      resetGame_(std::move(resetGame)) {
  files_.setLockWait([this](int ready, const std::function<bool()>& had) { AwaitLock(ready, had); });
}

Door::~Door() { files_.setLockWait({}); }

void Door::WatchEndRequest(std::function<bool()> endRequested) {
  endRequested_ = std::move(endRequested);
}

int Door::Run(const std::string& commandTail) {
  try {
    try {
      StartUp(commandTail);
    } catch (const RunError& failure) {
      NoteFailure(failure.code(), failure.what());
    } catch (const std::bad_alloc&) {
      NoteFailure(error_code::kOutOfMemory, "out of memory");
    } catch (const std::exception& failure) {
      NoteFailure(error_code::kInternal, failure.what());
    }
    if (failure_) FatalErrorTrap(failure_->code);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  // The reset and the invalid-configuration screen end here.
  return 0;
}

void Door::NoteFailure(int code, const std::string& what) {
  // The caller's line, or the one a DOOR32.SYS hands over while it did not open.
  int line = link_                             ? link_->waitDescriptor()
             : call.line == CallLine::kHanded ? call.handedLine.descriptor
                                              : -1;
  failure_ = Failure{code, what, line};
}

void Door::StartUp(const std::string& commandTail) {
  ClockReading started = console_.readClock();
  startDay_ = DayNumber(started);
  // Kept off the end of the second, which a wait rounded up to the
  // millisecond could overrun.
  wakePhase_ = kWakePhaseSpan * (started.secondsOfDay - std::floor(started.secondsOfDay));
  screen().clearAll();
  std::size_t first = commandTail.find_first_not_of(' ');
  call.commandWord =
      UpperCase(first == std::string::npos ? std::string() : commandTail.substr(first));
  if (call.commandWord == "RESET") {
    if (resetGame_) resetGame_(*this);
    return;
  }
  if (call.commandWord == "LEAGUE" && runLeague) {
    runLeague(*this);
    return;
  }
  screen().setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  shown.noticeLines.fill(std::string(kNoticeWidth, ' '));
  // The command line's log directory takes a failure to read DOOR.CFG too.
  if (logDirectory) config.logDir = DirectoryPrefix(*logDirectory);
  LoadConfig();
  if (call.commandWord == "LOCAL") StartCall();
  // A drop file named on the command line is read as what its name says.
  const DropFileFormat* format = dropFilePath ? FindDropFileFormatByName(*dropFilePath) : nullptr;
  if (!format) format = FindDropFileFormat(config.dropFileType);
  if (!format) {
    ShowInvalidConfiguration();
    return;
  }
  ReadDropFile(*format);
  StartCall();
}

void Door::ShowInvalidConfiguration() {
  CellScreen& local = screen();
  local.clearAll();
  local.setColours(pc_colour::kYellow, pc_colour::kBlack);
  for (const char* line : {"", "", "", "Invalid data file in line one of door.cfg",
                           "Please review door doc file."})
    PrintLocalLine(line);
  local.setColours(pc_colour::kBrightWhite, pc_colour::kBlack);
  PrintLocalLine("Stand By . . . .");
  // A request to end cuts the wait short, as in every pause.
  zarvo::DelaySeconds(console_, 5, {nullptr, [this] { return EndRequested(); }});
  local.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
}

void Door::PrintLocalLine(const std::string& text) {
  screen().write(text);
  screen().newLine();
}

void Door::FatalErrorTrap(int errorCode) {
  // A failure while the trap runs must not enter it again: the steps that
  // can fail are guarded, and a second entry only finishes the exit.
  if (!trapEntered_) {
    trapEntered_ = true;
    screen().clearAll();
    // An unusable log directory must not lose the record: the door's own
    // directory takes it then.
    if (!WriteErrorRecord(config.logDir + "door.err", errorCode) && !config.logDir.empty())
      WriteErrorRecord("door.err", errorCode);
  }
  screen().setWindow(1, CellScreen::kRows);
  screen().setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  console_.tellWatchers("the door stopped on error" + NumberText(errorCode) + " (see door.err)");
  try {
    RaiseDtr();
  } catch (const RunError&) {
    // The line is going away either way; the record is already written.
  }
  link_.reset();
  throw ProgramExit{1};
}

bool Door::WriteErrorRecord(const std::string& dosName, int errorCode) {
  try {
    // A clock that failed may be why the trap runs.
    ClockReading now = console_.readClock();
    const std::vector<std::string> record{std::string(60, '-'), " * ERROR" + NumberText(errorCode) + " " +
                                                                    FormatDate(now) + " at " + FormatTime(now)};
    try {
      files_.append(dosName, record);
    } catch (const RunError& failure) {
      // The trap waits for no lock (see AwaitLock): a record written
      // without it beats none.
      if (failure.code() != error_code::kLockTimeout) throw;
      files_.appendUnlocked(dosName, record);
    }
    return true;
  } catch (const RunError&) {
    return false;
  }
}

}  // namespace zarvo
