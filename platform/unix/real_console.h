#pragma once
// The console of the running program: the terminal it was started on, and
// the end requests (signals) that every wait of the program watches.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"

namespace zarvo {

// A console on the controlling terminal when standard input and output are
// one and `headless` is false; otherwise a console that keeps the cell model
// and draws nothing. The terminal is restored when the console is destroyed,
// on a signal that ends the program, and around the shell; at the end the
// last screen is left on the terminal as plain text, as a PC leaves it. A program that
// goes on sleeping after an end request is ended by the signal once
// `endGraceSeconds` have passed (see EndRequested). The sysop's shell runs
// with the program's environment and `shellSettings` ("NAME=value") in
// place of any entries of the same names. `tellSysop` takes what the sysop
// must hear of where the caller cannot (a watch place refused).
using SysopNotice = std::function<void(const std::string&)>;
std::unique_ptr<Console> MakeSystemConsole(bool headless, double endGraceSeconds,
                                           std::vector<std::string> shellSettings = {},
                                           SysopNotice tellSysop = {});

// True when standard input and output are both a terminal: someone is there
// to answer questions.
bool StandardIoIsTerminal();

// True once SIGHUP, SIGTERM or SIGINT has arrived, or the local terminal has
// hung up: the BBS (or the sysop) wants the program to end. The console's
// sleep returns early when one arrives; during a remote call the door treats
// it as a lost carrier. A program that goes on sleeping regardless is ended
// by the signal after its console's grace (kEndGraceSeconds for the door,
// none for a program with nothing to finish), its terminal restored.
bool EndRequested();
constexpr double kEndGraceSeconds = 10.0;

}  // namespace zarvo
