// The two prompts that wait for the caller's Enter: the continue line of the
// game's longer screens and the paging prompt of long output.
#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

void Door::PressEnter() {
  lineCount = 0;
  outText = "Press ";
  SayWhite();
  outText = "[ENTER]";
  SayCyan();
  outText = " to continue...";
  SayWhite();
  ReadLine();
}

void Door::MoreCheck() {
  if (lineCount == 23 && !nonStop) {
    outText.clear();
    Emit();
    std::string answer;
    do {
      outText = "More: [Enter] or [C]ontinue, or [N]onstop? ";
      SayYellow();
      ReadLine();
      answer = inputLine.empty() ? std::string() : UpperCase(inputLine.substr(inputLine.size() - 1));
    } while (!answer.empty() && answer != "C" && answer != "N");
    if (answer == "N") nonStop = true;
  }
  lineCount = 0;
}

}  // namespace zarvo
