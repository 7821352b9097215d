// A small program of the test suite that drives the real console: it draws
// a box, glyphs and colours, prints the PC key codes of what it receives,
// and on request runs the shell ('s'), crashes ('k'), calls std::exit with
// the console still alive ('x') or quits ('q', writing a last line first).
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/unix/real_console.h"

namespace {

void Put(zarvo::CellScreen& screen, int row, int col, const std::string& text, int fg, int bg) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.put(row, col + static_cast<int>(i), static_cast<unsigned char>(text[i]),
               zarvo::MakeAttribute(fg, bg));
}

void DrawBox(zarvo::CellScreen& screen) {
  const std::string top = "\xC9" + std::string(18, '\xCD') + "\xBB";
  const std::string side = "\xBA" + std::string(18, ' ') + "\xBA";
  const std::string bottom = "\xC8" + std::string(18, '\xCD') + "\xBC";
  Put(screen, 3, 3, top, 15, 1);
  Put(screen, 4, 3, side, 15, 1);
  Put(screen, 5, 3, side, 15, 1);
  Put(screen, 6, 3, bottom, 15, 1);
  Put(screen, 4, 9, "Zarvo", 14, 1);
}

std::string KeyCode(const zarvo::PcKey& key) {
  if (zarvo::IsSpecial(key)) return "0+" + std::to_string(static_cast<unsigned char>(key[1]));
  return std::to_string(static_cast<unsigned char>(key[0]));
}

}  // namespace

int main() {
  auto console = zarvo::MakeSystemConsole(false, zarvo::kEndGraceSeconds);
  if (!console->hasTerminal()) {
    std::cerr << "terminal_probe: needs a terminal\n";
    return 1;
  }
  zarvo::CellScreen& screen = console->screen();
  screen.clearAll();
  Put(screen, 1, 1, "PROBE " + std::to_string(::getpid()), 7, 0);
  DrawBox(screen);
  // Arrows 24 25, markers 16 17, degree, e acute, smiley, shade, block, Del.
  Put(screen, 8, 3, "\x18\x19\x10\x11\xF8\x82\x01\xB0\xDB\x7F", 10, 0);
  // What a caller might send, landing in cells: it must show as glyphs.
  Put(screen, 9, 3, "\x1B[31mX\x1B]0;t", 7, 0);
  Put(screen, 10, 3, "RED", 12, 7);
  std::string keys;
  for (;;) {
    Put(screen, 12, 1, "KEYS:" + keys + std::string(80, ' '), 7, 0);
    screen.moveCursor(12, 6 + static_cast<int>(keys.size()));
    console->sleep(3600, true, nullptr);
    if (zarvo::EndRequested()) return 0;
    zarvo::PcKey key = console->pollKey();
    if (key.empty()) continue;
    if (key == "q") {
      // Drawn and never waited on: it must still be what stays on the terminal.
      Put(screen, 16, 1, "GOODBYE", 7, 0);
      return 0;
    }
    if (key == "k") std::abort();
    if (key == "x") std::exit(0);
    if (key == "s") {
      console->runShell();
      Put(screen, 14, 1, "BACK FROM SHELL", 7, 0);
    }
    if (key == "b")
      for (int hertz : {1000, 1500, 600}) console->tone(hertz, zarvo::kTickSeconds);
    keys += " " + KeyCode(key);
    if (keys.size() > 70) keys.erase(0, keys.size() - 70);
  }
}
