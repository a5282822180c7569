/*
 * Turns calendar dates into text and back by way of the C library's strftime and strptime, which
 * follow the thread's current locale. Every call that depends on the culture therefore runs inside
 * a CultureScope, kept as short as the call allows. Formatting and parsing share one format
 * string, so a text reads back under the culture that wrote it. Day counts use plain calendar
 * arithmetic, without time zones.
 */
#include "analytics/DateText.h"

#include <langinfo.h>
#include <time.h>

#include <cstdio>
#include <cstring>

namespace Cradlewick::Analytics {
namespace {

using namespace std::chrono;

constexpr const char* kGeneralFormat = "%x %X";

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

year_month_day LocalToday() {
    const time_t now = system_clock::to_time_t(system_clock::now());
    tm local{};
    localtime_r(&now, &local);
    // `tm` counts years from 1900 and months from 0, so 2026 is held as 126 and December as 11.
    // The other functions here shift by the same amounts.
    return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

std::string FormatGeneralDate(const LocalDateTime& value, const Culture& culture) {
    tm fields{};
    fields.tm_year = static_cast<int>(value.date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(value.date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(value.date.day()));
    const auto seconds = value.timeOfDay.count();
    fields.tm_hour = static_cast<int>(seconds / 3600);
    fields.tm_min = static_cast<int>(seconds / 60 % 60);
    fields.tm_sec = static_cast<int>(seconds % 60);
    // strftime does not work out the weekday itself, and a culture's format may print it. Both
    // encodings count from Sunday as 0.
    fields.tm_wday = static_cast<int>(weekday{sys_days{value.date}}.c_encoding());
    fields.tm_isdst = -1;

    CultureScope scope(culture);
    char buffer[256];
    // The length is 0 when the text does not fit the buffer, and the result is then an empty
    // string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, kGeneralFormat, &fields);
    return std::string(buffer, length);
}

std::optional<LocalDateTime> ParseGeneralDate(std::string_view text, const Culture& culture) {
    const std::string whole(Trim(text));
    if (whole.empty()) return std::nullopt;
    tm fields{};
    fields.tm_mday = 0;  // strptime leaves fields it does not read: a date must be read
    const char* end = nullptr;
    {
        CultureScope scope(culture);
        end = strptime(whole.c_str(), kGeneralFormat, &fields);
    }
    // Refuses a mismatch (null), text left over after the time, and a format that read no day.
    if (end == nullptr || *end != '\0' || fields.tm_mday == 0) return std::nullopt;
    const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                              day{static_cast<unsigned>(fields.tm_mday)}};
    // Catches days that the month lacks, such as 31 April, which strptime lets through.
    if (!date.ok()) return std::nullopt;
    // strptime accepts a leap second of 60, which is refused here.
    if (fields.tm_hour < 0 || fields.tm_hour > 23 || fields.tm_min < 0 || fields.tm_min > 59 || fields.tm_sec < 0 ||
        fields.tm_sec > 59)
        return std::nullopt;
    return LocalDateTime{date, hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec}};
}

std::string DateSeparator(const Culture& culture) {
    std::string format;
    {
        CultureScope scope(culture);
        // Copied into a string while the scope is alive, as the returned pointer may not stay
        // valid once the locale changes.
        format = nl_langinfo(D_FMT);
    }
    // What stands between the first two fields of the short date ("%m/%d/%y" gives "/").
    const std::size_t first = format.find('%');
    if (first != std::string::npos && first + 2 <= format.size()) {
        // Skips the percent sign and its letter. For "%d.%m.%Y", `at` is 2 and the next percent
        // sign is at 3, which gives ".".
        std::size_t at = first + 2;
        if (format[first + 1] == 'E' || format[first + 1] == 'O') ++at;  // modified conversions: %Ey, %Od
        const std::size_t next = format.find('%', at);
        if (next != std::string::npos && next > at) return format.substr(at, next - at);
    }
    return "/";
}

std::string FormatDayMonthYear(year_month_day date, const Culture& culture) {
    const std::string separator = DateSeparator(culture);
    char buffer[64];
    // The doubled remainder keeps the year within 0 to 99 even for negative years: -1 gives 99.
    std::snprintf(buffer, sizeof buffer, "%02u%s%02u%s%02d", static_cast<unsigned>(date.day()), separator.c_str(),
                  static_cast<unsigned>(date.month()), separator.c_str(),
                  ((static_cast<int>(date.year()) % 100) + 100) % 100);
    return buffer;
}

// Counts full 24-hour spans and not midnights: from the 23rd at 18:00 to the 25th at 06:00 is 36
// hours, so 1.
int WholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    const seconds a = sys_days{from.date}.time_since_epoch() + from.timeOfDay;
    const seconds b = sys_days{to.date}.time_since_epoch() + to.timeOfDay;
    return static_cast<int>((b - a).count() / 86400);  // integer division truncates towards zero
}

}  // namespace Cradlewick::Analytics
