#pragma once
// The real platform of the running program: the terminal it was started on,
// the caller's line named by ZARVO_COM1 / ZARVO_COM2, and the disk.
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/link.h"

namespace zarvo {

// A console on the controlling terminal when standard input and output are
// one and `headless` is false; otherwise a console that keeps the cell model
// and draws nothing. The terminal is restored when the console is destroyed,
// on a signal that ends the program, and around the shell; at the end the
// last screen is left on the terminal as plain text, as a PC leaves it. A program that
// goes on sleeping after an end request is ended by the signal once
// `endGraceSeconds` have passed (see EndRequested).
std::unique_ptr<Console> MakeSystemConsole(bool headless, double endGraceSeconds);

// True when standard input and output are both a terminal: someone is there
// to answer questions.
bool StandardIoIsTerminal();

// Links as ZARVO_COM1 and ZARVO_COM2 name them: a device path (default
// /dev/ttyS0 and /dev/ttyS1), "stdio", "fd:N", "telnet:N" or "tcp:HOST:PORT".
std::unique_ptr<LinkOpener> MakeSystemLinkOpener();

// True when either port is the door's standard input and output; the local
// screen then stays headless so that nothing but the door's output reaches
// the caller.
bool StdioLinkConfigured();

// The system's own files.
const FileSystem& SystemFileSystem();

// True when the program's standard error is the caller's own line: the same
// terminal or socket as `lineDescriptor` (-1 for none) or as the line either
// port's setting names. A message there would reach the caller.
bool StandardErrorIsCallersLine(int lineDescriptor);

// True once SIGHUP, SIGTERM or SIGINT has arrived, or the local terminal has
// hung up: the BBS (or the sysop) wants the program to end. The console's
// sleep returns early when one arrives; during a remote call the door treats
// it as a lost carrier. A program that goes on sleeping regardless is ended
// by the signal after its console's grace (kEndGraceSeconds for the door,
// none for a program with nothing to finish), its terminal restored.
bool EndRequested();
constexpr double kEndGraceSeconds = 10.0;

// zarvo30 --watch: lists the running calls of this user's doors (every
// user's for root) and shows the one chosen live, its local screen on this
// terminal and this terminal's keys as the sysop's. `choice` is empty (the
// only call, or one picked from the list), a node number, or a socket's
// path. Returns the exit status: 0 after a watch, 1 when there is nothing
// this user may watch.
int WatchRunningCall(const std::string& choice);

}  // namespace zarvo
