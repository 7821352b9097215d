// Any two frames on any terminal of the model's kinds and sizes, from any
// state the view can be in: the bytes of the frame diff, played on the
// model terminal as it shows the first frame, give the second as that
// terminal can show it, and the same frame again sends nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/unix/frame_diff.h"
#include "tests/support/model_terminal.h"

namespace {

using zarvo::Cell;
using zarvo::CellScreen;
using zarvo::CursorMode;
using zarvo::Frame;
using zarvo::FrameDiff;
using zarvo::TerminalCapabilities;
using zarvo::TerminalState;
using zarvo::model::Margin;
using zarvo::model::ModelTerminal;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  int next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

void Fail(const std::string& what, const std::string& bytes) {
  std::fprintf(stderr, "%s\nbytes (%zu):", what.c_str(), bytes.size());
  for (unsigned char byte : bytes) std::fprintf(stderr, " %02x", byte);
  std::fprintf(stderr, "\n");
  std::abort();
}

void PlaceCursor(Frame& frame, Bytes& in) {
  frame.cursorRow = 1 + in.next() % CellScreen::kRows;
  frame.cursorCol = 1 + in.next() % CellScreen::kCols;
  frame.cursorMode = static_cast<CursorMode>(in.next() % 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<zarvo::model::TerminalKind> kinds = zarvo::model::SampleTerminals();
  Bytes in(data, size);
  const auto& kind = kinds[in.next() % kinds.size()];
  TerminalCapabilities terminal = kind.capabilities;
  terminal.rows = 1 + in.next() % 40;
  terminal.cols = 1 + in.next() % 120;
  int flags = in.next();
  Margin margin = (flags >> 3) % 4 == 3 ? kind.margin : static_cast<Margin>((flags >> 3) % 4);
  terminal.lastCellScrolls = margin == Margin::kWrapsAtOnce;
  if (flags & 4) terminal.utf8 = !terminal.utf8;

  TerminalState before;
  before.cellsKnown = flags & 1;
  before.cursorModeKnown = flags & 2;
  int pen = in.next();
  before.pen = flags & 32 ? -1 : pen;
  PlaceCursor(before.shown, in);
  Frame next = before.shown;
  PlaceCursor(next, in);
  // Runs of cells: on both frames, or on the next one only.
  while (!in.empty()) {
    int where = in.next();
    int place = ((where & 0x1f) << 8 | in.next()) % (CellScreen::kRows * CellScreen::kCols);
    Cell cell{static_cast<std::uint8_t>(in.next()), static_cast<std::uint8_t>(in.next())};
    int run = 1 + ((where >> 5) & 3) * 27;
    for (int i = place; i < place + run && i < CellScreen::kRows * CellScreen::kCols; ++i) {
      next.cells[i] = cell;
      if (!(where & 0x80)) before.shown.cells[i] = cell;
    }
  }

  FrameDiff diff = zarvo::DiffFrames(before, next, terminal);
  ModelTerminal screen(terminal, margin);
  screen.load(before);
  if (!screen.apply(diff.bytes)) Fail(kind.name + ": " + screen.fault(), diff.bytes);
  std::string difference = screen.differenceFrom(next);
  if (!difference.empty()) Fail(kind.name + ": " + difference, diff.bytes);
  if (diff.pen >= 0 &&
      !(screen.pen() == zarvo::model::Shown(Cell{' ', static_cast<std::uint8_t>(diff.pen)}, terminal).pen))
    Fail("the pen is not the one the diff says", diff.bytes);
  before.wrote(next, diff);
  std::string again = zarvo::DiffFrames(before, next, terminal).bytes;
  if (!again.empty()) Fail("the same frame again sends something", again);
  return 0;
}
