#pragma once
// The console of the running program: the cell model, shown on the terminal
// when there is one, with the terminal's keys decoded into PC keys.
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/unix/real_console.h"
#include "platform/unix/screen_share.h"
#include "platform/unix/terminal_view.h"

namespace zarvo {

class SystemConsole : public Console {
 public:
  // `view` null: headless. `shellSettings`: what the sysop's shell gets in
  // its environment besides the program's (MakeSystemConsole).
  SystemConsole(std::unique_ptr<TerminalView> view, double endGraceSeconds,
                std::vector<std::string> shellSettings = {}, SysopNotice tellSysop = {});
  ~SystemConsole() override;

  PcKey pollKey() override;
  ClockReading readClock() override;
  void tone(int hertz, double seconds) override;
  void sleep(double seconds, bool wakeOnKey, Link* link) override;
  void pause(double seconds, Link* link) override;
  void pauseUntilReadable(int ready, double seconds, Link* link) override;
  bool hasTerminal() const override { return view_ != nullptr; }
  bool screenSeen() const override { return view_ || (share_ && share_->watched()); }
  void runShell() override;
  void present() override;
  void offerToWatchers(std::function<watch::CallSummary()> describe) override;
  void tellWatchers(const std::string& howTheCallEnded) override;

 private:
  bool keyReady();
  // Reads what the terminal has sent into the decoder (it must be readable).
  void readKeys();
  // The same for what it sends within `seconds`.
  void readKeysWithin(double seconds);
  void ring();
  // Notes a fresh end request; ends the program once it has gone unheeded
  // for the grace period. Returns true when the request is new.
  bool heedEndRequest();
  // The sleep and the pause: with `wakeOnInput` false only a hang-up of
  // `link` ends it early, not what the caller types.
  // `ready`, when not -1, ends it too once readable.
  void wait(double seconds, bool wakeOnKey, Link* link, bool wakeOnInput, int ready = -1);

  std::unique_ptr<TerminalView> view_;
  std::unique_ptr<ScreenShare> share_;  // offered when headless
  KeyDecoder decoder_;
  double lastKeyByteAt_ = 0;
  // The terminal may hold keys not read yet: a wait found it readable, or
  // time passed with nobody watching it. A look at it costs a system call.
  bool lookForKeys_ = true;
  double lastBellAt_ = -1e9;
  double endNoticedAt_ = -1;
  double endGraceSeconds_;
  std::vector<std::string> shellSettings_;
  SysopNotice tellSysop_;
};

}  // namespace zarvo
