#pragma once
// SIGHUP, SIGTERM and SIGINT ask the program to end. They do not kill it at
// once: a handler notes them and wakes every wait through a pipe, so that
// the door can end the call in its planned way (see EndRequested in
// real_console.h). Signals that would stop or kill it unplanned are ignored.

namespace zarvo {

// Installs the handlers (once). From then on SIGPIPE is ignored, so a
// caller who hangs up shows as a write error, not as death of the program;
// SIGUSR1 and SIGUSR2, which nothing of ours sends, and SIGTSTP, SIGTTIN and
// SIGTTOU, which would stop the program where it can answer no hang-up, are
// ignored too; a SIGALRM other than the grace's timer (see LimitEndGrace)
// ends nothing.
void WatchEndSignals();
// While the sysop's shell runs on the program's terminal, its interrupt key
// (a SIGINT from the kernel) is the shell's and ends nothing; a SIGINT that
// a process sends still asks the program to end, as SIGTERM does.
void LeaveInterruptKeyToShell(bool leave);
// In a child between fork and exec: every signal the program handles or
// ignores back to its default, so the program run there gets them as
// usual (async-signal-safe).
void ResetSignalsInChild();
// From the first end request on, the program has this long (at least a
// second) to end in its planned way; then it is ended by the signal, its
// terminals restored, wherever it is stuck (a timer's signal does it).
void LimitEndGrace(double seconds);
// True once SIGHUP arrived (or the local terminal hung up, which is the same
// news): the BBS has lost the caller on a standard-input line.
bool HangUpSignalled();
// Notes a hang-up found by reading, as if SIGHUP had arrived.
void NoteHangUp();
// Readable when an end request has arrived since the last Drain.
int EndWakeDescriptor();
// Empties the wake pipe; true when it held a new request.
bool DrainEndWake();
// Ends the program by the signal that asked for it (SIGHUP for a lost
// terminal), after restoring every terminal.
[[noreturn]] void EndByRequestedSignal();

}  // namespace zarvo
