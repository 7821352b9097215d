#pragma once
// SIGHUP, SIGTERM and SIGINT ask the program to end. They do not kill it at
// once: a handler notes them and wakes every wait through a pipe, so that
// the door can end the call in its planned way (see EndRequested in
// platform/system.h).

namespace zarvo {

// Installs the handlers (once; SIGPIPE is ignored from then on, so a caller
// who hangs up shows as a write error, not as death of the program).
void WatchEndSignals();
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
