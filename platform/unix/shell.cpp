#include "platform/unix/shell.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/unix/real_console.h"
#include "platform/unix/end_request.h"
#include "platform/unix/unique_fd.h"

extern char** environ;

namespace zarvo {

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A text as one single-quoted word of the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

std::string SourceIfPresent(const std::string& path) {
  return "[ -f " + Quoted(path) + " ] && . " + Quoted(path) + "\n";
}

constexpr const char* kExitAlias = "alias EXIT=exit\n";

// A private directory for the start-up files that teach the shell EXIT,
// removed with everything in it when the shell has ended.
class StartupFiles {
 public:
  StartupFiles() {
    std::string base = Env("TMPDIR").empty() ? "/tmp" : Env("TMPDIR");
    std::string pattern = base + "/zarvo-shell-XXXXXX";
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~StartupFiles() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  bool ready() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }
  // Writes `text` to `name` in the directory and returns its path.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

 private:
  std::string dir_;
};

constexpr const char* kFallbackShell = "/bin/sh";

struct ShellCommand {
  std::vector<std::string> args;
  std::vector<std::string> env;  // NAME=value entries added to the environment
};

// How `shell` is started so that EXIT leaves it; none for a shell that
// cannot be taught EXIT here (csh and tcsh read their start-up files from
// $HOME only, with no way to add one).
std::optional<ShellCommand> CommandFor(const std::string& shell, StartupFiles& files) {
  std::string name = fs::path(shell).filename();
  if (name == "fish")
    return ShellCommand{{shell, "--init-command", "function EXIT; exit; end"}, {}};
  bool posix = name == "sh" || name == "dash" || name == "ash" || name == "ksh" || name == "mksh";
  if (name != "bash" && name != "zsh" && !posix) return std::nullopt;
  if (!files.ready()) return ShellCommand{{shell}, {}};
  std::string home = Env("HOME");
  if (name == "bash") {
    std::string rc = files.write("bashrc", SourceIfPresent(home + "/.bashrc") + kExitAlias);
    return ShellCommand{{shell, "--rcfile", rc, "-i"}, {}};
  }
  if (name == "zsh") {
    std::string own = Env("ZDOTDIR").empty() ? home : Env("ZDOTDIR");
    files.write(".zshenv", SourceIfPresent(own + "/.zshenv"));
    files.write(".zshrc", SourceIfPresent(own + "/.zshrc") + kExitAlias);
    return ShellCommand{{shell, "-i"}, {"ZDOTDIR=" + files.dir()}};
  }
  std::string previous = Env("ENV").empty() ? "" : SourceIfPresent(Env("ENV"));
  return ShellCommand{{shell, "-i"}, {"ENV=" + files.write("env", previous + kExitAlias)}};
}

// $SHELL when it can be run and taught EXIT, else the fallback shell.
ShellCommand ChosenCommand(StartupFiles& files) {
  std::string shell = Env("SHELL");
  std::optional<ShellCommand> own;
  if (!shell.empty() && ::access(shell.c_str(), X_OK) == 0) own = CommandFor(shell, files);
  return own ? *own : *CommandFor(kFallbackShell, files);
}

// The program's environment with `added` in place of any entries of the
// same names.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& added) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    bool replaced = false;
    for (const std::string& entryAdded : added)
      replaced |= text.rfind(entryAdded.substr(0, entryAdded.find('=') + 1), 0) == 0;
    if (!replaced) env.push_back(text);
  }
  env.insert(env.end(), added.begin(), added.end());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The shell may have taken the terminal's foreground for its own jobs; a
// program left in the background could not read its keys. (SIGTTOU, which
// tcsetpgrp from the background raises, is ignored.)
void TakeTerminalForeground() {
  if (::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) return;
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

// Waits for the shell to end. An end request while it runs (the BBS has lost
// the caller) hangs the shell up, as the end of a terminal session does, so
// that the program can end its planned way and leaves no shell behind on
// the sysop's terminal.
void AwaitShell(pid_t child) {
  // Without a pidfd (a kernel before 5.3) the wait is as before, and the
  // grace of the end request ends the program.
  UniqueFd exited{static_cast<int>(::syscall(SYS_pidfd_open, child, 0))};
  // The hang-up is sent again until the shell is gone: one that came while
  // the child was not yet the shell (between the fork and the exec, with
  // the door's handlers) is lost.
  constexpr int kHangUpAgainMs = 100;
  while (exited) {
    const bool ending = EndRequested();
    if (ending) {
      // An interactive shell leads a process group of its own; SIGCONT
      // wakes one that was stopped.
      for (pid_t target : {-child, child}) {
        ::kill(target, SIGHUP);
        ::kill(target, SIGCONT);
      }
    }
    // Once ending, the wake-up pipe stays readable: only the shell is waited for.
    pollfd waits[2] = {{exited.get(), POLLIN, 0}, {ending ? -1 : EndWakeDescriptor(), POLLIN, 0}};
    if (::poll(waits, 2, ending ? kHangUpAgainMs : -1) < 0 && errno != EINTR) break;
    if (waits[0].revents) break;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void RunInteractiveShell(const std::vector<std::string>& settings) {
  StartupFiles files;
  // Made before the fork: the child only execs. A $SHELL that the access
  // check let through but that still cannot be run gives way to the fallback.
  ShellCommand chosen = ChosenCommand(files);
  ShellCommand fallback = *CommandFor(kFallbackShell, files);
  chosen.env.insert(chosen.env.begin(), settings.begin(), settings.end());
  fallback.env.insert(fallback.env.begin(), settings.begin(), settings.end());
  std::vector<std::string> chosenEnv = EnvironmentWith(chosen.env);
  std::vector<std::string> fallbackEnv = EnvironmentWith(fallback.env);
  std::vector<char*> argv = Pointers(chosen.args), envp = Pointers(chosenEnv);
  std::vector<char*> fallbackArgv = Pointers(fallback.args), fallbackEnvp = Pointers(fallbackEnv);

  // The terminal's interrupt and quit keys are the shell's, as system()
  // has them; the BBS's SIGINT still ends the call.
  struct sigaction ignore {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  LeaveInterruptKeyToShell(true);
  pid_t child = ::fork();
  if (child == 0) {
    ResetSignalsInChild();
    ::execve(argv[0], argv.data(), envp.data());
    ::execve(fallbackArgv[0], fallbackArgv.data(), fallbackEnvp.data());
    ::_exit(127);
  }
  if (child > 0) AwaitShell(child);
  LeaveInterruptKeyToShell(false);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  TakeTerminalForeground();
}

}  // namespace zarvo
