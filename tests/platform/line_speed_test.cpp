// A line's speed: the text as the drop file or DOOR.CFG wrote it, and the
// number every decision takes.
#include "platform/line_speed.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zarvo {
namespace {

// The limit lies between nine and ten digits: 999999999 is a number and 1000000000 is not, so an
// accepted value fits a 32-bit long too. A leading zero is refused in 09600, while 0 alone is
// accepted.
TEST(LineSpeed, ANumberOnlyWhenTheWholeTextIsOneWrittenInDigits) {
  struct Case {
    std::string text;
    std::optional<long> bitsPerSecond;
  };
  for (const Case& c : std::vector<Case>{{"2400", 2400},
                                         {"115200", 115200},
                                         {"0", 0},
                                         {"999999999", 999999999},
                                         {"", std::nullopt},
                                         {"2400 ", std::nullopt},
                                         {" 2400", std::nullopt},
                                         {"-2400", std::nullopt},
                                         {"fast", std::nullopt},
                                         {"NONE", std::nullopt},
                                         {"09600", std::nullopt},
                                         {"1000000000", std::nullopt},
                                         {std::string(1 << 16, '7'), std::nullopt}}) {
    LineSpeed speed(c.text);
    // The text is kept unchanged even when it yields no number, spaces and all.
    EXPECT_EQ(speed.text, c.text);
    // The message shows at most 20 characters, since one case is 65536 digits long.
    EXPECT_EQ(speed.bitsPerSecond, c.bitsPerSecond) << c.text.substr(0, 20);
  }
  // A default speed equals one made from empty text, so it has no number either.
  EXPECT_EQ(LineSpeed(), LineSpeed(""));
}

}  // namespace
}  // namespace zarvo
