/*
 * Checks LocalTimeWithZone, which shifts a GMT moment by a zone offset in hours and a summer-time
 * rule and prints "dd.mm.yyyy - hh:nn GMT±h". It also checks GMTTimeText, which prints the moment
 * unshifted with a bare "GMT".
 */
#include "app/window/local_time_text.h"

#include <gtest/gtest.h>

#include "core/date_time.h"

namespace corvane {
namespace {

TEST(LocalTimeTextTest, ZoneFollowsOffsetAndSummerTime) {
  struct Case {
    int offset;
    int rule;
    TDateTime gmt;
    const char* local;
  };
  // In the last case, offset 1 plus one summer hour gives GMT+2, so 23:00 GMT on 1 July prints as
  // 01:00 on 2 July.
  const Case cases[] = {
      {0, 0, EncodeDateTime(2016, 6, 12, 6, 0, 0, 0), "12.06.2016 - 07:00 GMT+1"},  // summer
      {0, 0, EncodeDateTime(2016, 1, 12, 6, 0, 0, 0), "12.01.2016 - 06:00 GMT"},    // winter
      {-3, 9, EncodeDateTime(2016, 6, 12, 1, 30, 0, 0), "11.06.2016 - 22:30 GMT-3"},  // no summer rule, day before
      {1, 0, EncodeDateTime(2016, 7, 1, 23, 0, 0, 0), "02.07.2016 - 01:00 GMT+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    EXPECT_EQ(LocalTimeWithZone(c.offset, c.rule, c.gmt), c.local);
  }
  EXPECT_EQ(GMTTimeText(EncodeDateTime(2016, 6, 12, 6, 0, 0, 0)), "12.06.2016 - 06:00 GMT");
}

}  // namespace
}  // namespace corvane
