#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keytable.h"

namespace {

// The second entry screen's answers at their longest (appgen(1)'s FIELDS:
// the phone numbers, the modem speed, the hours, the two programs and the
// nets echoed, the longest answer of all), each ended with Enter, pasted at once.
TEST(KeyQueue, TakesAWholeScreenOfAnswersPastedAtOnce) {
  pc::KeyQueue q;
  std::size_t pasted = 0;
  for (int width : {14, 14, 14, 15, 10, 19, 19, 55}) {
    for (int i = 0; i < width; ++i) EXPECT_FALSE(q.push_or_drop(bios::for_char('x')));
    EXPECT_FALSE(q.push_or_drop(bios::kEnter));
    pasted += width + 1;
  }
  std::vector<std::uint16_t> keys = q.take();
  ASSERT_EQ(keys.size(), pasted);
  EXPECT_EQ(keys.back(), bios::kEnter);
  EXPECT_TRUE(q.empty());
}

TEST(KeyQueue, AFullQueueDropsKeysAndSaysSoOnceUntilTheKeysAreTaken) {
  pc::KeyQueue q;
  std::uint16_t n = 0;
  while (!q.push_or_drop(++n)) {
  }
  const std::uint16_t first_dropped = n;
  // Further keys are dropped without another word.
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(q.push_or_drop(++n));
  std::vector<std::uint16_t> kept = q.take();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), 1);
  EXPECT_EQ(kept.back(), first_dropped - 1);  // oldest kept, newest dropped
  // Once taken there is room again, and a new overflow is told again.
  while (!q.push_or_drop(++n)) {
  }
  EXPECT_EQ(q.take().size(), kept.size());
}

}  // namespace
