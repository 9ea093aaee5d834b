#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Times are seconds since 1970-01-01 00:00, and every calendar is UTC.
namespace vantry {

constexpr int secondsPerDay = 86400;

/// The program's clock, to the millisecond and in whole seconds.
double timeNow();
int64_t clockSecond();

/// Sets the program's clock; the machine's is left alone.
void setSystemTime(int64_t time);

struct Date {
    int year = 1970;
    int month = 1; ///< 1 to 12
    int day = 1;
};

struct CalendarTime {
    Date date;
    int dayOfYear = 1; ///< from 1
    int weekday = 0;   ///< 0 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// A time outside the years 1970 to 9999 counts as the nearer end of them.
CalendarTime calendarOf(double time);

/// Nothing for a date that does not exist.
std::optional<int64_t> midnightOf(Date date);

/// Nothing for a time of day that does not exist; a leap second does.
std::optional<int> secondOfDay(int hour, int minute, int second);

/// That second of the current day, whole days left out.
int64_t timeOfDayToday(double seconds);

/// That second of whichever day puts it nearest to the clock.
int64_t timeOfDayNearest(int seconds);

/// "JAN" to "DEC" for 0 to 11.
std::string_view monthName(int index);

/// By the first three letters, in either case.
std::optional<int> monthIndex(std::string_view name);

/// The month and day of a day of the year, counted from 1, in a year counted from 1900. Nothing for
/// a day that the year does not have.
std::optional<Date> dayToMonthDay(int yearsSince1900, int dayOfYear);

/// Nothing for a day that the year does not have. Years below 100 count from 1900.
std::optional<Date> dayOfYearToDate(int year, int dayOfYear);

/// Day of the current year, hour, minute, second and milliseconds: "123 14:05:30.250".
std::optional<double> parseTimeText(std::string_view text);

/// Holds the program up for so many milliseconds, serial lines and all. Only a few, then.
void waitTicks(int milliseconds);

/// Leap seconds are not taken off.
constexpr double gpsToUnixTime(uint32_t gpsSeconds) {
    return gpsSeconds + 315964800.0;
}

} // namespace vantry
