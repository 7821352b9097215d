#pragma once
// A compiled terminfo entry (term(5)): the few booleans, numbers and strings
// the local view draws with, read from the first place of terminfo's search
// path that has the type. The file is read once into the entry; a short or
// garbled file is a type that is not there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvo {

class TerminfoEntry {
 public:
  // Positions in terminfo's standard order of each kind.
  enum class Flag : int { kAutoMargins = 1, kEatsNewlineGlitch = 4 };
  enum class Number : int { kColumns = 0, kLines = 2, kColours = 13 };
  enum class Text : int {
    kBell = 1,
    kClear = 5,
    kCursorAddress = 10,
    kHideCursor = 13,
    kNormalCursor = 16,
    kVeryVisibleCursor = 20,
    kBold = 27,
    kEnterAlternateScreen = 28,
    kReverse = 34,
    kPlain = 39,
    kLeaveAlternateScreen = 40,
    kForeground = 359,
    kBackground = 360,
  };

  // The type's entry from $TERMINFO, ~/.terminfo, $TERMINFO_DIRS (an empty
  // element standing for the system's places), /etc/terminfo, /lib/terminfo
  // and /usr/share/terminfo, under the directory of its first letter or of
  // that letter's two hex digits; none for a name that could leave those
  // directories.
  static std::optional<TerminfoEntry> Find(std::string_view type);
  // An entry from a compiled file's bytes, either format.
  static std::optional<TerminfoEntry> Parse(std::string bytes);

  bool flag(Flag which) const;
  // -1 when absent.
  int number(Number which) const;
  // Empty when absent.
  std::string text(Text which) const;

 private:
  TerminfoEntry() = default;
  std::string bytes_;
  std::size_t flags_ = 0, numbers_ = 0, offsets_ = 0, table_ = 0;
  int flagCount_ = 0, numberCount_ = 0, textCount_ = 0, tableSize_ = 0;
  int numberWidth_ = 2;
};

}  // namespace zarvo
