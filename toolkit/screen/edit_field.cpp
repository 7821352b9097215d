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

// One run of EditField: the field from its start column, `width` columns
// wide, its text and the cursor's place in it. A field that may hold more
// than its width scrolls: it shows the part of the text around the cursor.
// The cursor never goes past column 80.
class FieldEditor {
 public:
  FieldEditor(Console& pc, int row, int start, int width, int longest, std::string text, bool blank)
      : pc_(pc), row_(row), start_(start), width_(width), longest_(std::max(longest, width)),
        scrolls_(longest > width), text_(std::move(text)), blank_(blank) {
    MoveTo(blank_ ? 0 : Length());
    if (!blank_) Redraw();
  }

  // Edits until Enter and returns the text.
  std::string Run() {
    CellScreen& screen = pc_.screen();
    for (;;) {
      screen.setCursorShape(insert_ ? 6 : 1, 7);
      screen.moveCursor(row_, Column());
      screen.showCursor(true);
      PcKey key = WaitForKey(pc_);
      screen.showCursor(false);
      if (key == std::string(1, static_cast<char>(kEnter))) return text_;
      if (!Handle(key)) ErrorChirp(pc_);
    }
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }
  bool AtTextEnd() const { return pos_ >= Length(); }
  std::size_t Index() const { return static_cast<std::size_t>(pos_); }
  int Column() const { return start_ + pos_ - offset_; }

  // Puts the cursor at index `pos`: a scrolling field moves its window to
  // keep the cursor in it (redrawn when it moved); at column 80 the cursor
  // stops on the last cell.
  void MoveTo(int pos) {
    pos_ = pos;
    if (scrolls_ && Scroll()) Redraw();
    pos_ = std::min(pos_, offset_ + kLastColumn - start_);
  }

  // The window of a scrolling field around the cursor, as full of text as
  // it can be; true when it moved.
  bool Scroll() {
    const int room = std::min(width_, kLastColumn - start_);
    const int offset = std::clamp(offset_, std::max(pos_ - room, 0), std::min(pos_, std::max(Length() - room, 0)));
    if (offset == offset_) return false;
    offset_ = offset;
    return true;
  }

  // False when the key is refused.
  bool Handle(const PcKey& key) {
    if (IsSpecial(key)) return HandleSpecial(static_cast<unsigned char>(key[1]));
    unsigned char code = static_cast<unsigned char>(key[0]);
    if (code >= 32) return Type(static_cast<char>(code));
    switch (code) {
      case kEsc:
        text_.clear();
        blank_ = true;
        MoveTo(0);
        ClearField();
        return true;
      case kBackspace:
        if (pos_ <= 0) return false;
        text_.erase(Index() - 1, 1);
        MoveTo(pos_ - 1);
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
        if (pos_ <= 0) return false;
        MoveTo(pos_ - 1);
        return true;
      case scan::kRight:
        if (AtTextEnd()) return false;
        MoveTo(pos_ + 1);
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
        MoveTo(0);
        return true;
      case scan::kEnd:
        if (blank_) return false;
        MoveTo(Length());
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
    if (pos_ >= longest_) return false;
    const bool inserting = insert_ && !AtTextEnd();
    if (inserting && Length() >= longest_) return false;
    if (AtTextEnd()) {
      text_ += ch;
    } else if (inserting) {
      text_.insert(Index(), 1, ch);
    } else {
      text_[Index()] = ch;
    }
    blank_ = false;
    // Appending and overtyping show the one character; an insert shifts the
    // rest, and a character typed past a scrolling field's end scrolls it.
    if (inserting) {
      Redraw();
    } else if (Column() < start_ + width_) {
      Show(std::string(1, ch), Column());
    }
    MoveTo(pos_ + 1);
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
    if (blank_ || pos_ < 2) return false;
    int pos = 0;
    for (int k = pos_ - 2; k >= 0; --k) {
      if (text_[static_cast<std::size_t>(k)] == ' ') {
        pos = k + 1;
        break;
      }
    }
    MoveTo(pos);
    Redraw();
    return true;
  }

  bool WordRight() {
    if (blank_ || AtTextEnd()) return false;
    std::size_t space = SpaceBetween(Index(), text_.size() - 1);
    MoveTo(space == std::string::npos ? Length() : static_cast<int>(space) + 1);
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
      pos_ = offset_ = 0;
      return;
    }
    // A scrolling field shows its window of the text; a plain one the text.
    if (scrolls_) Scroll();
    std::string shown = scrolls_ ? text_.substr(static_cast<std::size_t>(offset_),
                                                static_cast<std::size_t>(width_))
                                 : text_;
    if (static_cast<int>(shown.size()) < width_) shown.resize(static_cast<std::size_t>(width_), ' ');
    Show(shown, start_);
  }

  Console& pc_;
  const int row_, start_, width_, longest_;
  const bool scrolls_;
  std::string text_;
  bool blank_;
  bool insert_ = true;
  int pos_ = 0;     // the cursor's index in the text
  int offset_ = 0;  // the index shown in the field's first column
};

}  // namespace

std::string EditField(Console& pc, std::int16_t row, std::int16_t column, std::int16_t width,
                      Colours colours, const std::string& label, const std::string& value, int longest) {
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

  FieldEditor editor(pc, row, start, width, longest, editing ? value : std::string(), !editing);
  return editor.Run();
}

}  // namespace zarvo
