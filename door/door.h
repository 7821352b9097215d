#pragma once
// The door kernel: one object per run holding the call record, the
// configuration, what the game shows and (privately) the output state, with
// the routines that the game and the sysop keys work through. Exits unwind
// as ProgramExit after the files are closed and DTR is raised.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "door/caller_input.h"
#include "door/caller_terminal.h"
#include "dropfiles/drop_files.h"
#include "platform/bulletin_box.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/link.h"

namespace zarvo {

// Thrown by every exit of the run once it is complete; main returns `status`.
struct ProgramExit {
  int status;
};

// The colours of what the caller is shown, each a PC colour on the local
// screen and an ANSI sequence on the caller's terminal.
enum class Colour { kWhite, kYellow, kCyan, kBlue, kRed, kWhiteOnBlue, kWhiteOnRed };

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
  // descriptor of the caller's line then open or handed over (-1 for none).
  struct Failure {
    int code;
    std::string what;
    int lineDescriptor;
  };
  const std::optional<Failure>& failure() const { return failure_; }

  // The LEAGUE command word, headless like RESET and run in its place in
  // the start-up; unset, LEAGUE is no command word.
  std::function<void(Door&)> runLeague;

  // Asked on every carrier watch: true once the program has been told to end
  // (a hang-up or termination signal). A remote call then loses its carrier.
  void WatchEndRequest(std::function<bool()> endRequested);

  // ---- the call record: what the drop file tells (local test mode puts
  // its own line, name, minutes and speed in), and what the start-up adds ----
  struct CallRecord : DropFileRecord {
    std::string commandWord;
    // The one answer to "is this a remote call?": false while a caller is
    // on a line, true in local test mode (no line, no logs, no bulletins).
    bool localMode = false;
    // The speed that row 24 and door.log show: the caller's as the drop file
    // wrote it, "0" in local test mode.
    std::string displayBaud;
    LineSpeed portSpeed;  // what the caller's line is opened at
    long callEndSec = 0;  // seconds from the midnight that began the call's day
    std::string minutesShown;  // the caller's minutes as row 1 shows them
    std::string statusKeysText;
  } call;

  // ---- DOOR.CFG ----
  struct Config {
    std::string dropFileType, dropFileDir, boardName, sysopFirstName, sysopLastName, lockedRate;
    int sysopWinFg = 0, sysopWinBg = 0;
    std::string logDir, asciiBulletinPath, ansiBulletinPath, timeoutMinutes;
  } config;
  // --dropfile: the drop file of this run, or its directory, in place of
  // DOOR.CFG line 2; a file of a known name is read as that format.
  std::optional<std::string> dropFilePath;
  // --logdir: the log directory in place of DOOR.CFG line 9.
  std::optional<std::string> logDirectory;

  // ---- the caller's terminal as the sysop set it (ZARVO_TERMINAL) ----
  TerminalSetting terminalSetting = TerminalSetting::kCp437;

  // ---- what the game gives the door to show ----
  // The width of the bulletins' box, whose notice they become.
  static constexpr std::size_t kNoticeWidth = kBulletinNoticeWidth;
  struct GameShown {
    std::string doorName;
    std::array<std::string, 5> noticeLines;     // kNoticeWidth characters each
    std::array<std::int16_t, 3> combination{};  // shown to the sysop on row 1
  } shown;

  // The local text window in which the caller's screen is shown.
  static constexpr int kWindowTop = 2, kWindowBottom = 23;

  // ---- output ----
  // A piece of a line in `colour` on both screens, without a line end.
  void Say(Colour colour, std::string text);
  // Ends the current line (an empty line when nothing was said on it).
  void Emit();
  void ClearScreen();
  // A line on the local screen only, at the cursor.
  void PrintLocalLine(const std::string& text);
  // What the caller's terminal takes, picked for the call from terminalSetting.
  const CallerTerminal& callerTerminal() const { return callerTerminal_; }

  // ---- input ----
  const std::string& ReadLine();
  // A ReadLine in progress now times out `seconds` after this moment (the
  // chat gives the caller time to finish the line it interrupted).
  void RestartInputDeadline(int seconds);

  // ---- time ----
  long SecondsOfDay();
  void DrawSysopLines();
  // The toolkit's pause; sysop keys pressed meanwhile act right after it.
  // A hang-up or an end request ends the pause, and the call, at once.
  void DelaySeconds(std::int16_t seconds);

  // ---- prompts ----
  void PressEnter();

  // ---- logs and exits ----
  void LogCallStart();
  void LogNormalExit();
  [[noreturn]] void ExitToBbs();
  void WriteBulletins();

  // ---- services ----
  Console& console() { return console_; }
  CellScreen& screen() { return console_.screen(); }
  DosFiles& files() { return files_; }
  // The local key that is not a sysop key, taken from those waiting; empty
  // when none. Sysop keys waiting before it are serviced first.
  PcKey TakeLocalKey();

 private:
  // A line that brings the count to exactly this asks the caller to page on.
  static constexpr int kPageLines = 23;
  // What erases the last character typed: on the local screen (cursor left)
  // and on the caller's terminal.
  static inline const std::string kLocalErase = "\x1d \x1d", kRemoteErase = "\b \b";

  // ---- output state: only the output and input routines touch it ----
  struct OutputState {
    std::string outText, remotePrefix;  // the pending line and what goes before it
    bool noLineEnd = false;
    int lineCount = 0;  // counted towards the paging prompt
    bool nonStop = false;
    std::string inputLine, typeAhead;  // the line read and the stacked answers
    int lastWarnedMinutes = 0;
  } output_;

  // ---- start-up and configuration ----
  void StartUp(const std::string& commandTail);
  void NoteFailure(int code, const std::string& what);
  void LoadConfig();
  void ShowInvalidConfiguration();
  // Reads the drop file of `format` into the call record; the start-up then
  // goes on with StartCall.
  void ReadDropFile(const DropFileFormat& format);
  // Where the drop file `fileName` is this run: in DOOR.CFG's directory, or
  // as --dropfile names it.
  std::string DropFileName(const std::string& fileName);
  [[noreturn]] void StartCall();
  void CheckLockOut();
  [[noreturn]] void FatalErrorTrap(int errorCode);
  bool WriteErrorRecord(const std::string& dosName, int errorCode);

  // ---- link ----
  void OpenModemPort();
  void CheckCarrier();
  // The part of the carrier watch that ends the call: an end request, or a
  // remote caller who has gone.
  void EndCallWhenLineLost();
  // A request to end the call has come (a signal, or the local terminal gone).
  bool EndRequested() const { return endRequested_ && endRequested_(); }
  // The call is to end: an end request, or a remote caller who has gone.
  bool CallOver() { return EndRequested() || (link_ && !CarrierPresent()); }
  // How the door waits for a lock another process holds (a LockWait):
  // watching the caller's line, ten seconds at most.
  void AwaitLock(int ready, const std::function<bool()>& had);
  bool CarrierPresent();
  void RaiseDtr();
  void PortSend(const std::string& bytes);
  void PortSendLine(const std::string& text);
  bool PortHasInput();
  char PortReadChar();
  // The caller's next key from the line, escape sequences taken out, a UTF-8
  // character as one code page 437 key, DEL as Backspace; empty when none
  // has arrived whole. The bytes of an unfinished character count once the
  // line has been quiet for Utf8KeyReader::kCharacterWaitSeconds.
  PcKey TakeCallerKey();
  // Picks the caller's terminal from the setting, asking the terminal itself
  // for "auto" (remote calls in ANSI mode only).
  void SetUpCallerTerminal();
  void ProbeCallerTerminal();
  // SecondsOfDay to the fraction of a second.
  double CallSeconds();
  // Since the caller's last byte.
  double CallerQuietSeconds();

  // ---- output ----
  void EmitFragment();
  void SetupGraphicsColours();

  // ---- input ----
  [[noreturn]] void KeyboardTimeout();
  // Sleeps until the next second at which something is due (see
  // SecondsUntilDue), or earlier when a local key or the caller's input
  // arrives.
  void AwaitKeyOrInput();
  // From now to the next second at which a waiting line input has something
  // to do: its keyboard timeout, or (on a local screen) a new figure of the
  // caller's minutes on row 1. Plus the call's own fraction of a second.
  double SecondsUntilDue();

  // ---- time ----
  int MinutesLeft();
  // Seconds from `second` of the door's clock until MinutesLeft() gives
  // another figure.
  long SecondsUntilMinutesChange(long second);
  void ShowTimeLeft();
  void AddMinute();
  void RemoveMinute();
  void CheckTimeLimit();
  void WarnTimeLeft();

  // ---- prompts ----
  void MoreCheck();

  // ---- logs and exits ----
  void AppendLog(const std::string& name, const std::vector<std::string>& lines);
  std::string TimeOfDay();
  void LogLostCarrier();
  void ShowNotice(const std::string& text);
  void ShowLockOutMessage();
  [[noreturn]] void LockedOutExit();
  [[noreturn]] void PlainExit();
  [[noreturn]] void CarrierLostExit();
  // Closes the caller's line after raising DTR on it, and ends the run.
  [[noreturn]] void EndRun(int status);

  // ---- sysop keys ----
  // The sysop's keys with their handlers, one entry each.
  struct SysopKey;
  static const std::vector<SysopKey>& SysopKeys();
  static std::size_t SysopKeyCount();
  void ServiceSysopKeys();
  void RunSysopKey(int index);
  void SysopReturnCaller();
  void SysopLockOut();
  void SysopChat();
  void ShowChatTyped(const std::string& typed, bool byCaller);
  void SysopShell();
  void IgnoreKey();

  Console& console_;
  LinkOpener& links_;
  DosFiles& files_;
  GameEntry enterGame_;
  ResetEntry resetGame_;
  std::function<bool()> endRequested_;
  std::unique_ptr<Link> link_;

  bool ansiColours_ = false;  // the caller's terminal takes the colours' ANSI sequences
  CallerTerminal callerTerminal_;
  long startDay_ = 0;  // day number of the call's first day
  // The fraction of a second, from the moment the run began, at which this
  // door's waits end: doors started at different moments are not woken in
  // step, and each wait still ends within the second it is due.
  double wakePhase_ = 0;
  bool trapEntered_ = false;
  bool awaitingLock_ = false;
  std::optional<Failure> failure_;

  bool keysIntercepted_ = false;
  std::deque<PcKey> localKeys_;
  // Per sysop key, in the order of the table: its handler runs, and it was
  // pressed again meanwhile.
  struct KeyRun {
    bool running = false, held = false;
  };
  std::vector<KeyRun> keyRuns_ = std::vector<KeyRun>(SysopKeyCount());

  EscapeSequenceFilter callerEscapes_;
  Utf8KeyReader callerCharacters_;
  std::string callerKeys_;  // decoded, not yet taken
  double lastCallerByteAt_ = 0;  // CallSeconds

  bool readingLine_ = false;
  long inputDeadline_ = 0;
};

}  // namespace zarvo
