#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/unix/parting_text.h"
#include "platform/unix/terminal_restore.h"
#include "platform/unix/unique_fd.h"

namespace zarvo {
namespace {

struct Pipe {
  Pipe() {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    in = UniqueFd(ends[0]);
    out = UniqueFd(ends[1]);
  }
  // Everything written so far.
  std::string drain() {
    std::string got;
    char bytes[4096];
    for (ssize_t n; (n = ::read(in.get(), bytes, sizeof bytes)) > 0;)
      got.append(bytes, static_cast<std::size_t>(n));
    return got;
  }
  UniqueFd in, out;
};

void Put(CellScreen& screen, int row, const std::string& codes, std::uint8_t attr = 0x07) {
  for (std::size_t i = 0; i < codes.size(); ++i)
    screen.put(row, 1 + static_cast<int>(i), static_cast<std::uint8_t>(codes[i]), attr);
}

TEST(PartingText, IsTheScreenAsPlainUtf8WrittenOnce) {
  CellScreen screen;
  Put(screen, 1, "PROBE", 0x1F);
  Put(screen, 2, std::string(80, ' '), 0x70);  // a coloured bar of blanks is blank
  // Box glyphs, a caller's Esc as its picture, NUL and 255 as blanks.
  Put(screen, 3, std::string("\xC9\xCD\xBB\x1B\x00x\xFF\x00", 8));
  Put(screen, 25, std::string(79, ' ') + "\xB0");  // the last cell of the screen
  Pipe pipe;

  KeepPartingText(screen);
  WritePartingText(pipe.out.get());
  std::string expected = "PROBE\r\n\r\n\u2554\u2550\u2557\u2190 x\r\n";
  for (int row = 4; row < 25; ++row) expected += "\r\n";
  expected += std::string(79, ' ') + "\u2591\r\n";
  EXPECT_EQ(pipe.drain(), expected);
  WritePartingText(pipe.out.get());
  EXPECT_EQ(pipe.drain(), "") << "written a second time";

  Put(screen, 25, std::string(80, ' '));
  KeepPartingText(screen);
  Put(screen, 1, "LATER");
  KeepPartingText(screen);
  WritePartingText(pipe.out.get());
  EXPECT_EQ(pipe.drain(), "LATER\r\n\r\n\u2554\u2550\u2557\u2190 x\r\n")
      << "the last kept, to its last row";

  KeepPartingText(CellScreen{});
  WritePartingText(pipe.out.get());
  EXPECT_EQ(pipe.drain(), "") << "a blank screen leaves nothing";
}

// The way out of std::exit and of a fatal signal.
TEST(PartingText, FollowsTheLeaveBytesWhenEveryDescriptorIsRestored) {
  Pipe pipe;
  ASSERT_TRUE(RememberDescriptor(pipe.out.get(), nullptr, ::fcntl(pipe.out.get(), F_GETFL), "LEAVE",
                                 WritePartingText));
  CellScreen screen;
  Put(screen, 1, "LAST");
  KeepPartingText(screen);
  RestoreAllDescriptors();
  EXPECT_EQ(pipe.drain(), "LEAVELAST\r\n");
  RestoreAllDescriptors();
  EXPECT_EQ(pipe.drain(), "") << "restored twice";
}

}  // namespace
}  // namespace zarvo
