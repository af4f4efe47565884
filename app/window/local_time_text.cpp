/*
 * Converts GMT moments to local time through TDateTools and formats them. The zone name comes from
 * the whole-hour difference between the converted moment and the original one.
 */
#include "app/window/local_time_text.h"

#include <cstdint>

#include "core/date_time.h"
#include "core/date_tools.h"

namespace corvane {
namespace {

constexpr const char* kMomentFormat = "dd.mm.yyyy - hh:nn";

}  // namespace

std::string LocalZoneName(int timeZoneOffset, int timeZone, TDateTime gmt) {
  const TDateTime local = TDateTools().GMTToLocal(timeZoneOffset, timeZone, gmt);
  // Integer division drops the minutes of a half-hour zone: a 90-minute difference reads as 1
  // hour.
  const std::int64_t hours = MinutesBetween(local, gmt) / 60;
  if (hours == 0) return "GMT";
  return (local < gmt ? "GMT-" : "GMT+") + std::to_string(hours);
}

std::string LocalTimeWithZone(int timeZoneOffset, int timeZone, TDateTime gmt) {
  return FormatDateTime(kMomentFormat, TDateTools().GMTToLocal(timeZoneOffset, timeZone, gmt)) + " " +
         LocalZoneName(timeZoneOffset, timeZone, gmt);
}

std::string GMTTimeText(TDateTime gmt) { return FormatDateTime(kMomentFormat, gmt) + " GMT"; }

}  // namespace corvane
