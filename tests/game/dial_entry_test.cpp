// Judging the caller's dial entries and the number each one stands for.
#include "game/dial_entry.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

TEST(DialEntry, JudgingTable) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"A", "Must be a Number!"},     {"Z", "Must be a Number!"},
      {"", "Number off the Dial!"},   {"0", "Number off the Dial!"},
      {"-3", "Number off the Dial!"}, {"100", "Number off the Dial!"},
      {"AB", "Number off the Dial!"}, {"X5", "Number off the Dial!"},
      {"0.5", "Number off the Dial!"}, {"99.5", "Number off the Dial!"},
      {"-", "Number off the Dial!"},  {"1", "1"},
      {"99", "99"},                   {"42", "42"},
      {"7B", "7B"},                   {" 9", " 9"},
      {"12.5", "12.5"},               {"+5", "+5"},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeEntry(c.typed), c.stored) << '"' << c.typed << '"';
}

TEST(DialEntry, ValueIsTheNumberAtTheStart) {
  struct Case {
    const char* entry;
    double value;
  } cases[] = {{"12", 12},   {"12X", 12},    {"56.0", 56},  {"12.5", 12.5}, {"X12", 0},
               {"", 0},      {"  7", 7},     {"-3", -3},    {"+4", 4},      {".5", 0.5},
               {"12 34", 12}, {"1E5", 1},    {".", 0},      {"-.", 0},     {"17.", 17},
               {"12 - Click! Got it!", 12}, {"Must be a Number!", 0}, {"Number off the Dial!", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EntryValue(c.entry), c.value) << '"' << c.entry << '"';
}

}  // namespace
}  // namespace zarvo
