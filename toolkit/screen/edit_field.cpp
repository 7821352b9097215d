#include "toolkit/screen/edit_field.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/screen/key_wait.h"
#include "toolkit/screen/text_placement.h"
#include "toolkit/screen/timing.h"

namespace zarvo {

namespace {

constexpr unsigned char kCtrlD = 4, kBackspace = 8, kEnter = 13, kCtrlT = 20, kEsc = 27;
constexpr char kFieldStart = 16, kFieldEnd = 17;  // the markers around the field
constexpr int kLastColumn = CellScreen::kCols;

// One run of EditField: the field from start to end column, its text and the
// cursor column (never past column 80).
class FieldEditor {
 public:
  FieldEditor(Console& pc, int row, int start, int width, std::string text, bool blank)
      : pc_(pc), row_(row), start_(start), end_(start + width - 1), width_(width),
        text_(std::move(text)), blank_(blank) {
    cursor_ = blank_ ? start_ : TextEnd();
    if (!blank_) Redraw();
  }

  // Edits until Enter and returns the text.
  std::string Run() {
    CellScreen& screen = pc_.screen();
    for (;;) {
      screen.setCursorShape(insert_ ? 6 : 1, 7);
      screen.moveCursor(row_, cursor_);
      screen.showCursor(true);
      PcKey key = WaitForKey(pc_);
      screen.showCursor(false);
      if (key == std::string(1, static_cast<char>(kEnter))) return text_;
      if (!Handle(key)) ErrorChirp(pc_);
    }
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }
  // The column just after the text, s + m, as far as the screen goes.
  int TextEnd() const { return std::min(start_ + Length(), kLastColumn); }
  bool AtTextEnd() const { return cursor_ >= start_ + Length(); }
  std::size_t Index() const { return static_cast<std::size_t>(cursor_ - start_); }
  void MoveTo(int column) { cursor_ = std::min(column, kLastColumn); }

  // False when the key is refused.
  bool Handle(const PcKey& key) {
    if (IsSpecial(key)) return HandleSpecial(static_cast<unsigned char>(key[1]));
    unsigned char code = static_cast<unsigned char>(key[0]);
    if (code >= 32) return Type(static_cast<char>(code));
    switch (code) {
      case kEsc:
        text_.clear();
        blank_ = true;
        cursor_ = start_;
        ClearField();
        return true;
      case kBackspace:
        if (cursor_ <= start_) return false;
        text_.erase(Index() - 1, 1);
        MoveTo(cursor_ - 1);
        Redraw();
        return true;
      case kCtrlD:
        DeleteToEnd();
        Redraw();
        return true;
      case kCtrlT:
        return DeleteWord();
      default:
        return false;
    }
  }

  bool HandleSpecial(unsigned char scanCode) {
    switch (scanCode) {
      case scan::kLeft:
        if (cursor_ <= start_) return false;
        MoveTo(cursor_ - 1);
        return true;
      case scan::kRight:
        if (AtTextEnd()) return false;
        MoveTo(cursor_ + 1);
        return true;
      case scan::kIns:
        insert_ = !insert_;
        return true;
      case scan::kDel:
        if (AtTextEnd()) return false;
        text_.erase(Index(), 1);
        Redraw();
        return true;
      case scan::kHome:
        if (blank_) return false;
        cursor_ = start_;
        return true;
      case scan::kEnd:
        if (blank_) return false;
        cursor_ = TextEnd();
        return true;
      case scan::kCtrlLeft:
        return WordLeft();
      case scan::kCtrlRight:
        return WordRight();
      default:
        return false;
    }
  }

  bool Type(char ch) {
    if (cursor_ < start_ || cursor_ > end_) return false;
    const bool inserting = insert_ && !AtTextEnd();
    if (inserting && Length() >= width_) return false;
    if (AtTextEnd()) {
      text_ += ch;
    } else if (inserting) {
      text_.insert(Index(), 1, ch);
    } else {
      text_[Index()] = ch;
    }
    blank_ = false;
    // Appending and overtyping show the one character; an insert shifts the rest.
    if (inserting) {
      Redraw();
    } else {
      Show(std::string(1, ch), cursor_);
    }
    MoveTo(cursor_ + 1);
    return true;
  }

  void DeleteToEnd() {
    if (Index() < text_.size()) text_.erase(Index());
  }

  // Ctrl+T: the rest of the word under the cursor and the blank after it.
  bool DeleteWord() {
    if (blank_ || AtTextEnd()) return false;
    std::size_t space = SpaceBetween(Index(), text_.size() - 1);
    if (space == std::string::npos) {
      DeleteToEnd();
    } else {
      text_.erase(Index(), space - Index() + 1);
    }
    Redraw();
    return true;
  }

  bool WordLeft() {
    if (blank_ || cursor_ - start_ < 2) return false;
    int column = start_;
    for (int k = static_cast<int>(Index()) - 2; k >= 0; --k) {
      if (text_[static_cast<std::size_t>(k)] == ' ') {
        column = start_ + k + 1;
        break;
      }
    }
    MoveTo(column);
    Redraw();
    return true;
  }

  bool WordRight() {
    if (blank_ || AtTextEnd()) return false;
    std::size_t space = SpaceBetween(Index(), text_.size() - 1);
    MoveTo(space == std::string::npos ? start_ + Length() : start_ + static_cast<int>(space) + 1);
    Redraw();
    return true;
  }

  // The first space of the text at an index from `first` up to before `limit`
  // (the last character is never searched).
  std::size_t SpaceBetween(std::size_t first, std::size_t limit) const {
    for (std::size_t k = first; k < limit; ++k)
      if (text_[k] == ' ') return k;
    return std::string::npos;
  }

  // Field text goes straight into the cells, so that a stray control byte in
  // an edited value shows as a glyph instead of moving the cursor or scrolling.
  void Show(const std::string& text, int column) {
    std::int16_t row = static_cast<std::int16_t>(row_), col = static_cast<std::int16_t>(column);
    PutText(pc_, text, row, col, pc_.screen().attribute());
  }

  void ClearField() { Show(std::string(static_cast<std::size_t>(std::max(width_, 0)), ' '), start_); }

  void Redraw() {
    if (text_.empty() && blank_) {
      ClearField();
      cursor_ = start_;
      return;
    }
    std::string shown = text_;
    if (Length() < width_) shown.resize(static_cast<std::size_t>(width_), ' ');
    Show(shown, start_);
  }

  Console& pc_;
  const int row_, start_, end_, width_;
  std::string text_;
  bool blank_;
  bool insert_ = true;
  int cursor_ = 0;
};

}  // namespace

std::string EditField(Console& pc, std::int16_t row, std::int16_t column, std::int16_t width,
                      Colours colours, const std::string& label, const std::string& value) {
  CellScreen& screen = pc.screen();
  screen.setColours(colours.fg, colours.bg);
  const bool editing = width < 0;
  if (editing) width = static_cast<std::int16_t>(std::abs(width));
  const int labelSpace = label.empty() ? 0 : static_cast<int>(label.size()) + 2;
  if (column == 0) column = static_cast<std::int16_t>(40 - (width + labelSpace) / 2);
  const int start = column + labelSpace;

  // The blank between the label and the marker is a gap: its cell keeps
  // whatever was drawn there.
  if (!label.empty()) {
    screen.moveCursor(row, column);
    screen.write(label);
  }
  screen.moveCursor(row, start - 1);
  screen.write(kFieldStart + std::string(static_cast<std::size_t>(width), ' ') + kFieldEnd);

  FieldEditor editor(pc, row, start, width, editing ? value : std::string(), !editing);
  return editor.Run();
}

}  // namespace zarvo
