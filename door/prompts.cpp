// The two prompts that wait for the caller's Enter: the continue line of the
// game's longer screens and the paging prompt of long output.
#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

void Door::PressEnter() {
  output_.lineCount = 0;
  Say(Colour::kWhite, "Press ");
  Say(Colour::kCyan, "[ENTER]");
  Say(Colour::kWhite, " to continue...");
  ReadLine();
}

void Door::MoreCheck() {
  if (output_.lineCount == kPageLines && !output_.nonStop) {
    output_.outText.clear();
    Emit();
    std::string answer;
    do {
      Say(Colour::kYellow, "More: [Enter] or [C]ontinue, or [N]onstop? ");
      const std::string& line = ReadLine();
      answer = line.empty() ? std::string() : UpperCase(line.substr(line.size() - 1));
    } while (!answer.empty() && answer != "C" && answer != "N");
    if (answer == "N") output_.nonStop = true;
  }
  output_.lineCount = 0;
}

}  // namespace zarvo
