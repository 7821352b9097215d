#include "game/safe_picture.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/cp437.h"

namespace zarvo {

namespace {

constexpr std::string_view kClosedRows[] = {
    "┌───┬─────┬────────────────────┬───┬──────┐",
    "├───┴─┬───┴───╔═════════════╗──┴───┴──┬───┤",
    "├─┬───┴──┬────║     THE     ║────┬────┴───┤",
    "├─┴──┬───┴────║    ZARVO    ║──┬─┴────┬───┤",
    "├────┴───┬────║ Version 3.0 ║──┴──┬───┴───┤",
    "├──┬────┬┴────║             ║─────┴┬──────┤",
    "├──┴─┬──┴─┬───║           ° ║──┬───┴──┬───┤",
    "├─┬──┴─┬──┴───║           ║ ║──┴─┬────┴───┤",
    "├─┴─┬──┴──┬───║             ║───┬┴────┬───┤",
    "├─┬─┴─┬───┴───║             ║───┴┬───┬┴───┤",
    "├─┴──┬┴────┬──║             ║────┴──┬┴────┤",
    "├─┬──┴──┬──┴┬─╚═════════════╝─┬─────┴┬────┤",
    "└─┴─────┴───┴─────────────────┴──────┴────┘",
};

constexpr std::string_view kWideRows[] = {
    "┌────┬─────┬─────────────────────┬───┬──────┐",
    "├────┴─┬───┴───╔══════════════╗──┴───┴──┬───┤",
    "├──┬───┴──┬────║      THE     ║────┬────┴───┤",
    "├──┴──┬───┴────║     ZARVO    ║──┬─┴────┬───┤",
    "├─────┴───┬────║              ║──┴──┬───┴───┤",
    "├───┬────┬┴────║              ║─────┴┬──────┤",
    "├───┴─┬──┴─┬───║            ° ║──┬───┴──┬───┤",
    "├──┬──┴─┬──┴───║            ║ ║──┴─┬────┴───┤",
    "├──┴─┬──┴──┬───║              ║───┬┴────┬───┤",
    "├────┴─┬───┴┬──║              ║───┴─┬───┴───┤",
    "├──┬───┴─┬──┴──║              ║─────┴──┬────┤",
    "├──┴──┬──┴──┬──║              ║─────┬──┴────┤",
    "├──┬──┴──┬──┴┬─╚══════════════╝─┬───┴──┬────┤",
    "└──┴─────┴───┴──────────────────┴──────┴────┘",
};

template <std::size_t N>
PictureRows Converted(const std::string_view (&rows)[N]) {
  PictureRows out;
  for (std::string_view row : rows) out.push_back(Cp437FromUtf8(row));
  return out;
}

// The closed picture with some rows (numbered from 1) drawn differently.
PictureRows ClosedWith(std::initializer_list<std::pair<int, std::string_view>> changes) {
  PictureRows rows = Converted(kClosedRows);
  for (const auto& [row, text] : changes) rows[row - 1] = Cp437FromUtf8(text);
  return rows;
}

}  // namespace

const PictureRows& ClosedSafePicture() {
  static const PictureRows rows = Converted(kClosedRows);
  return rows;
}

const PictureRows& OpenedSafePicture() {
  static const PictureRows rows = ClosedWith({{11, "├─┴──┬┴────┬──║    OPEN!    ║────┴──┬┴────┤"}});
  return rows;
}

const PictureRows& AttemptSafePicture() {
  static const PictureRows rows = [] {
    PictureRows attempt = ClosedWith({
        {4, "├─┴──┬───┴─┬──║    ZARVO    ║──┬─┴────┬───┤"},
        {5, "├───┬┴───┬─┴──║ Version 3.0 ║──┴──┬───┴┬──┤"},
        {6, "├──┬┴───┬┴────║             ║─────┴┬───┴──┤"},
        {8, "├───┬┴─┬──┴┬──║           ║ ║──┴──┬───┴┬──┤"},
        {9, "├─┬─┴─┬┴──┬┴──║             ║────┬┴──┬─┴──┤"},
        {10, "├─┴──┬┴───┴┬──║             ║────┴──┬┴────┤"},
    });
    // The attempt screen's text needs only twelve lines: row 11 gives way.
    attempt.erase(attempt.begin() + 10);
    return attempt;
  }();
  return rows;
}

const PictureRows& WideSafePicture() {
  static const PictureRows rows = Converted(kWideRows);
  return rows;
}

}  // namespace zarvo
