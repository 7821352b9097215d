#pragma once
// The door kernel: one object per run holding the call record, the
// configuration and the output state, with the routines that the game and
// the sysop keys work through. Exits unwind as ProgramExit after the files
// are closed and DTR is raised.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

class Door {
 public:
  Door(Console& console, LinkOpener& links, DosFiles& files, GameEntry enterGame);
  ~Door();

  // The whole run for a command tail ("LOCAL", "RESET", ...): start-up to an
  // exit. Returns the exit status (0 planned, 1 after the fatal-error trap).
  int Run(const std::string& commandTail);

  // ---- call record ----
  std::string commandWord;
  std::string portNumber;  // "0" local, "1", "2", or empty
  bool localMode = false;
  std::string callerName, callerCity, minutesLeftText;
  std::string callerBaud, displayBaud, portSpeed;
  std::string graphicsMode;  // "G", "M" or empty
  int mcrPort = 0, msrPort = 0;
  long callEndSec = 0;  // seconds of the call's first day; may pass 86400
  std::string statusKeysText;

  // ---- DOOR.CFG ----
  std::string dropFileType, dropFileDir, boardName, sysopFirstName, sysopLastName, lockedRate;
  int sysopWinFg = 0, sysopWinBg = 0;
  std::string logDir, asciiBulletinPath, ansiBulletinPath, timeoutMinutes;

  // ---- output state ----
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
  std::array<std::string, 5> noticeLines;
  std::string noticeText;
  std::array<std::int16_t, 3> combination{};  // shown to the sysop on row 1

  // ---- start-up and configuration ----
  void LoadConfig();
  void ReadDoorSys();
  void ReadDorinfo();
  void ReadCallinfo();
  [[noreturn]] void StartCall();
  [[noreturn]] void FatalErrorTrap(int errorCode);

  // ---- link ----
  void CheckCarrier();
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

  // ---- services ----
  Console& console() { return console_; }
  CellScreen& screen() { return console_.screen(); }
  DosFiles& files() { return files_; }
  // The local key that is not a sysop key, taken from those waiting; empty when none.
  PcKey TakeLocalKey();

 private:
  Console& console_;
  LinkOpener& links_;
  DosFiles& files_;
  GameEntry enterGame_;
  std::unique_ptr<Link> link_;
};

}  // namespace zarvo
