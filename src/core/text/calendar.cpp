#include "core/text/calendar.h"

#include "core/text/numbers.h"
#include "core/text/strings.h"
#include "platform/host/clock.h"
#include "platform/host/text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace vantry {
namespace {

namespace chrono = std::chrono;

constexpr int64_t lastSecondOf9999 = 253402300799;
constexpr std::array<int, 12> monthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

double timeNow() {
    const int64_t ms = host::calendarMs();
    const int64_t wholeSeconds = ms / 1000;
    return static_cast<double>(wholeSeconds) + static_cast<double>(ms % 1000) / 1000.0;
}

int64_t clockSecond() {
    return host::calendarMs() / 1000;
}

void setSystemTime(int64_t time) {
    host::setCalendarMs(time * 1000);
}

CalendarTime calendarOf(double time) {
    const int64_t whole = std::clamp<int64_t>(truncated<int64_t>(time), 0, lastSecondOf9999);
    const chrono::sys_days day{chrono::days(whole / secondsPerDay)};
    const chrono::year_month_day date(day);
    const auto ofDay = static_cast<int>(whole % secondsPerDay);
    return {.date = {int{date.year()}, static_cast<int>(unsigned{date.month()}),
                     static_cast<int>(unsigned{date.day()})},
            .dayOfYear = static_cast<int>((day - chrono::sys_days(date.year() / 1 / 0)).count()),
            .weekday = static_cast<int>(chrono::weekday(day).c_encoding()),
            .hour = ofDay / 3600,
            .minute = ofDay / 60 % 60,
            .second = ofDay % 60};
}

std::optional<int64_t> midnightOf(Date date) {
    if (date.day < 1 || date.day > 31) return std::nullopt;
    const chrono::year_month_day day = chrono::year(date.year) / date.month / date.day;
    if (!day.ok()) return std::nullopt;
    return chrono::sys_seconds(chrono::sys_days(day)).time_since_epoch().count();
}

std::optional<int> secondOfDay(int hour, int minute, int second) {
    if (std::min({hour, minute, second}) < 0 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return 3600 * hour + 60 * minute + second;
}

int64_t timeOfDayToday(double seconds) {
    const int64_t now = clockSecond();
    return now - now % secondsPerDay + truncated<int64_t>(seconds) % secondsPerDay;
}

int64_t timeOfDayNearest(int seconds) {
    const int64_t today = timeOfDayToday(seconds);
    const int64_t ahead = today - clockSecond();
    if (std::abs(ahead) <= secondsPerDay / 2) return today;
    return ahead > 0 ? today - secondsPerDay : today + secondsPerDay;
}

void waitTicks(int milliseconds) {
    for (const int64_t until = host::monotonicMs() + milliseconds;;) {
        const int64_t left = until - host::monotonicMs();
        if (left <= 0) return;
        std::this_thread::sleep_for(chrono::milliseconds(left));
    }
}

std::string_view monthName(int index) {
    return std::string_view("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC").substr(size_t{3} * index, 3);
}

std::optional<int> monthIndex(std::string_view name) {
    for (int index = 0; index < 12; ++index)
        if (equalsIgnoringCase(name.substr(0, 3), monthName(index))) return index;
    return std::nullopt;
}

std::optional<Date> dayToMonthDay(int yearsSince1900, int dayOfYear) {
    if (dayOfYear < 1) return std::nullopt;
    const int year = 1900 + yearsSince1900;
    const bool leap = chrono::year(year).is_leap();
    int before = 0; // the days of the months already passed
    for (int month = 0; month < 12; ++month) {
        const int length = monthLengths[month] + (month == 1 && leap ? 1 : 0);
        if (dayOfYear <= before + length) return Date{year, month + 1, dayOfYear - before};
        before += length;
    }
    return std::nullopt;
}

std::optional<Date> dayOfYearToDate(int year, int dayOfYear) {
    return dayToMonthDay(year < 100 ? year : year - 1900, dayOfYear);
}

std::optional<double> parseTimeText(std::string_view text) {
    const std::string blanked = blankChars(text, ":#/&.");
    Scanner scan(blanked);
    const int dayOfYear = scan.integer(3).value_or(0);
    const int hour = scan.integer(2).value_or(0);
    const int minute = scan.integer(2).value_or(0);
    const int second = scan.integer(2).value_or(0);
    const auto milliseconds = scan.integer(3);
    const auto date = dayToMonthDay(calendarOf(timeNow()).date.year - 1900, dayOfYear);
    const auto ofDay = secondOfDay(hour, minute, second);
    if (!milliseconds || !date || !ofDay) return std::nullopt;
    return static_cast<double>(*midnightOf(*date) + *ofDay) + *milliseconds / 1000.0;
}

} // namespace vantry
