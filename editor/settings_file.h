#pragma once
// A settings file as the editor handles it: its name, its file menu and, line
// by line, the labels it is listed with and the prompt screen that asks for it.
// DOOR.CFG and ZARVO.DAT are two such tables over one piece of machinery.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/answer_rules.h"

namespace zarvo {

// A text at a row and column of the screen; column 0 centres it.
struct PlacedText {
  std::int16_t row;
  std::int16_t column;
  std::string text;
};

enum class AnswerInput {
  kKey,    // one printable key
  kField,  // an edited line of text
};

struct LinePrompt {
  std::vector<PlacedText> texts;  // heading and help
  AnswerInput input;
  std::int16_t fieldLength;  // for a field
  std::string prompt;
  AnswerRule rule;
  // The most characters a field's answer may have, when more than its
  // length: the field then scrolls.
  int longest = 0;
};

struct SettingsLine {
  std::string editLabel;    // on the edit screen, before the line's text
  std::string reviewLabel;  // on the review screen
  LinePrompt prompt;
  // A line "keyword value": the prompt asks for the value alone, and the
  // lists show the value alone.
  std::string keyword{};
  // A secret: the lists show it as asterisks.
  bool masked = false;
};

struct SettingsFile {
  std::string name;
  // Entry 0 (no title), the menu lines, and the key prompt last.
  std::vector<std::string> menuEntries;
  std::int16_t listBottom;  // bottom frame row of the edit and review screens
  std::int16_t promptTop, promptBottom;  // the frame of every prompt screen
  std::int16_t fieldColumn;              // where a prompt screen's field starts
  // The line an answer on the edit screen chooses, 1 to the number of lines,
  // or 0 when it chooses none.
  int (*lineChosen)(const std::string& answer);
  std::vector<SettingsLine> lines;
  // For a file of keyword lines: every line as read (and the table's lines)
  // in, the table's lines in its order out, and after them what else the
  // file holds (a league hub's members, comments) kept as it is. Unset for
  // a file of just the table's lines.
  std::function<std::vector<std::string>(const std::vector<std::string>&, const std::vector<SettingsLine>&)> arrange;
  // The permissions the file always has (a file that holds a key: its
  // owner's alone, even when it was made otherwise by hand); unset, a new
  // file is made 0644 and a file there keeps its own.
  std::optional<unsigned> fileMode;
};

}  // namespace zarvo
