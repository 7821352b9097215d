#include "platform/unix/parting_text.h"

#include <signal.h>

#include <cstddef>

#include "platform/cp437.h"
#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

// Every glyph of code page 437 takes at most three bytes of UTF-8.
constexpr std::size_t kCapacity = CellScreen::kRows * (CellScreen::kCols * 3 + 2);

// Two buffers: a signal that arrives while one is being filled writes the
// other, which is whole.
char buffers[2][kCapacity];
std::size_t lengths[2];
volatile sig_atomic_t kept = -1;  // the buffer to write, or -1 for none

bool Blank(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

}  // namespace

void KeepPartingText(const CellScreen& screen) {
  const int next = kept == 0 ? 1 : 0;
  char* const start = buffers[next];
  char* out = start;
  char* textEnd = start;  // after the last row with anything on it
  for (int row = 1; row <= CellScreen::kRows; ++row) {
    char* const rowStart = out;
    char* rowEnd = out;
    for (int col = 1; col <= CellScreen::kCols; ++col) {
      char32_t glyph = Cp437Glyph(screen.cell(row, col).ch);
      out = AppendUtf8(glyph, out);
      if (!Blank(glyph)) rowEnd = out;
    }
    out = rowEnd;
    *out++ = '\r';
    *out++ = '\n';
    if (rowEnd != rowStart) textEnd = out;
  }
  lengths[next] = static_cast<std::size_t>(textEnd - start);
  kept = next;
}

void WritePartingText(int fd) {
  const int which = kept;
  if (which < 0) return;
  kept = -1;
  WriteWhole(fd, buffers[which], lengths[which]);
}

}  // namespace zarvo
