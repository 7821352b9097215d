#pragma once
// The door kernel: one object per run holding the call record, the
// configuration and the output state, with the routines that the game and
// the sysop keys work through. Exits unwind as ProgramExit after the files
// are closed and DTR is raised.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/link.h"

namespace zarvo {

// Thrown by every exit of the run once it is complete; main returns `status`.
struct ProgramExit {
  int status;
};

class Door;
// The game that the call set-up hands over to; it ends the call through an exit.
using GameEntry = std::function<void(Door&)>;
// The game's RESET command, run before anything else of the start-up.
using ResetEntry = std::function<void(Door&)>;

class Door {
 public:
  Door(Console& console, LinkOpener& links, DosFiles& files, GameEntry enterGame,
       ResetEntry resetGame = {});
  ~Door();

  // The whole run for a command tail ("LOCAL", "RESET", ...): start-up to an
  // exit. Returns the exit status (0 planned, 1 after the fatal-error trap).
  int Run(const std::string& commandTail);

  // What ended the run in the fatal-error trap, for the program to report
  // besides the door.err record: the error number, what failed, and the
  // descriptor of the caller's line then open (-1 when none was).
  struct Failure {
    int code;
    std::string what;
    int lineDescriptor;
  };
  const std::optional<Failure>& failure() const { return failure_; }

  // Asked on every carrier watch: true once the program has been told to end
  // (a hang-up or termination signal). A remote call then loses its carrier.
  void WatchEndRequest(std::function<bool()> endRequested);

  // ---- call record ----
  std::string commandWord;
  std::string portNumber;  // "0" local, "1", "2", or empty
  bool localMode = false;
  std::string callerName, callerCity, minutesLeftText;
  std::string callerBaud, displayBaud, portSpeed;
  std::string graphicsMode;  // "G", "M" or empty
  std::optional<HandedLine> handedLine;  // DOOR32.SYS: the line in place of the port's
  int mcrPort = 0, msrPort = 0;
  long callEndSec = 0;  // seconds from the midnight that began the call's day
  std::string statusKeysText;

  // ---- DOOR.CFG ----
  std::string dropFileType, dropFileDir, boardName, sysopFirstName, sysopLastName, lockedRate;
  int sysopWinFg = 0, sysopWinBg = 0;
  std::string logDir, asciiBulletinPath, ansiBulletinPath, timeoutMinutes;
  // --dropfile: the drop file of this run, or its directory, in place of line 2.
  std::optional<std::string> dropFilePath;

  // ---- output state ----
  // The local text window in which the caller's screen is shown.
  static constexpr int kWindowTop = 2, kWindowBottom = 23;
  std::string outText, remotePrefix;
  bool noLineEnd = false;
  int lineCount = 0;
  bool nonStop = false;

  // ---- input ----
  std::string inputLine, typeAhead;
  std::string localErase, remoteErase;

  // ---- time ----
  std::string minutesShown;
  int lastWarnedMinutes = 0;

  // ---- set by the game ----
  std::string doorName;
  static constexpr std::size_t kNoticeWidth = 53;
  std::array<std::string, 5> noticeLines;  // kNoticeWidth characters each
  std::string noticeText;
  std::array<std::int16_t, 3> combination{};  // shown to the sysop on row 1

  // ---- start-up and configuration ----
  void LoadConfig();
  // Each reads its drop file into the call record; the start-up then goes on
  // with StartCall.
  void ReadDoorSys();
  void ReadDorinfo();
  void ReadCallinfo();
  void ReadDoor32Sys();
  [[noreturn]] void StartCall();
  [[noreturn]] void FatalErrorTrap(int errorCode);

  // ---- link ----
  void OpenModemPort();
  void CheckCarrier();
  bool CarrierPresent();
  void RaiseDtr();
  void PortSend(const std::string& bytes);
  void PortSendLine(const std::string& text);
  bool PortHasInput();
  char PortReadChar();

  // ---- output ----
  void EmitFragment();
  void Emit();
  void SayWhite();
  void SayYellow();
  void SayCyan();
  void SayBlue();
  void SayRed();
  void SayWhiteOnBlue();
  void SayWhiteOnRed();
  void SetupAnsiColours();
  void SetupPlainColours();
  void ClearScreen();

  // ---- input ----
  const std::string& ReadLine();
  [[noreturn]] void KeyboardTimeout();
  // A ReadLine in progress now times out `seconds` after this moment (the
  // chat gives the caller time to finish the line it interrupted).
  void RestartInputDeadline(int seconds);
  // Sleeps until the next whole second of the clock, or earlier when a local
  // key or the caller's input arrives.
  void AwaitKeyOrInput();

  // ---- time ----
  long SecondsOfDay();
  void DrawSysopLines();
  void ShowTimeLeft();
  void AddMinute();
  void RemoveMinute();
  void CheckTimeLimit();
  void WarnTimeLeft();
  // The toolkit's pause; sysop keys pressed meanwhile act right after it.
  void DelaySeconds(std::int16_t seconds);

  // ---- prompts ----
  void PressEnter();
  void MoreCheck();

  // ---- logs and exits ----
  void LogCallStart();
  void LogNormalExit();
  void LogLostCarrier();
  void ShowNotice();
  void ShowLockOutMessage();
  [[noreturn]] void LockedOutExit();
  [[noreturn]] void ExitToBbs();
  [[noreturn]] void PlainExit();
  [[noreturn]] void CarrierLostExit();
  void WriteBulletins();

  // ---- sysop keys ----
  void SysopReturnCaller();
  void SysopLockOut();
  void SysopChat();
  void SysopShell();
  void IgnoreKey();

  // ---- services ----
  Console& console() { return console_; }
  CellScreen& screen() { return console_.screen(); }
  DosFiles& files() { return files_; }
  // The local key that is not a sysop key, taken from those waiting; empty
  // when none. Sysop keys waiting before it are serviced first.
  PcKey TakeLocalKey();

 private:
  enum class Colour { kWhite, kYellow, kCyan, kBlue, kRed, kWhiteOnBlue, kWhiteOnRed };
  static constexpr int kColourCount = 7;
  static constexpr int kSysopKeyCount = 9;

  void StartUp(const std::string& commandTail);
  void NoteFailure(int code, const std::string& what);
  // The drop file of `fileName` as this run finds it: in DOOR.CFG's
  // directory, or as --dropfile names it.
  std::string DropFileName(const std::string& fileName);
  void ShowInvalidConfiguration();
  void CheckLockOut();
  void Say(Colour colour);
  void SetupGraphicsColours();
  void PrintLocalLine(const std::string& text);
  int MinutesLeft();
  void AppendLog(const std::string& name, const std::vector<std::string>& lines);
  std::string TimeOfDay();
  // Closes the caller's line after raising DTR on it, and ends the run.
  [[noreturn]] void EndRun(int status);
  bool WriteErrorRecord(const std::string& dosName, int errorCode);

  void ServiceSysopKeys();
  void RunSysopKey(int index);

  Console& console_;
  LinkOpener& links_;
  DosFiles& files_;
  GameEntry enterGame_;
  ResetEntry resetGame_;
  std::function<bool()> endRequested_;
  std::unique_ptr<Link> link_;

  std::array<std::string, kColourCount> colourTable_;
  long startDay_ = 0;  // day number of the call's first day
  bool trapEntered_ = false;
  std::optional<Failure> failure_;

  bool keysIntercepted_ = false;
  std::deque<PcKey> localKeys_;
  std::array<bool, kSysopKeyCount> keyRunning_{};
  std::array<bool, kSysopKeyCount> keyHeld_{};

  bool readingLine_ = false;
  long inputDeadline_ = 0;
};

}  // namespace zarvo
