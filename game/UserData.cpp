// The gift time's text form, converted through civil dates so no time zone or locale takes part.
#include "game/UserData.h"

#include <cstdio>

namespace {

// Turns a count of local seconds into the gift time's text and back, using integer arithmetic on a
// day number and the seconds within that day. Formatting splits the count and gets the date from
// CivilFromDays. Parsing moves one cursor through the text with ReadNumber and Expect, checks the
// ranges, then rebuilds the count through DaysFromCivil. The two day conversions are inverses, so
// a change to one needs the matching change in the other.
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years run from March here, which puts the leap day last; January and February count with the
    // year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted to round down: -1 gives era -1
    // and year 399 of it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days, so the last day of an era, 146096, gives 145999 /
    // 365 = 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

// Reads 1 to maxDigits decimal digits at text[pos].
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) return false;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::string UserData::FormatGiftTime(std::int64_t localSeconds) {
    std::int64_t days = localSeconds / SECONDS_PER_DAY;
    std::int64_t rest = localSeconds % SECONDS_PER_DAY;
    // Moments before 1970 need a remainder from 0 up: -1 becomes day -1 with 86399 seconds,
    // 11:59:59 PM on 12/31/1969.
    if (rest < 0) {
        rest += SECONDS_PER_DAY;
        --days;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    const int hour24 = static_cast<int>(rest / 3600);
    const int minute = static_cast<int>(rest / 60 % 60);
    const int second = static_cast<int>(rest % 60);
    // Hours 0 and 12 both show as 12; only the suffix tells them apart.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, hour12, minute, second,
                  hour24 < 12 ? "AM" : "PM");
    return text;
}

bool UserData::ParseGiftTime(std::string_view text, std::int64_t& localSeconds) {
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/')) return false;
    if (!ReadNumber(text, pos, 1, 2, day) || !Expect(text, pos, '/')) return false;
    if (!ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, ' ')) return false;
    if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':')) return false;
    if (!ReadNumber(text, pos, 2, 2, minute) || !Expect(text, pos, ':')) return false;
    if (!ReadNumber(text, pos, 2, 2, second) || !Expect(text, pos, ' ')) return false;
    // Takes everything left, so trailing text after AM or PM fails the comparison.
    const std::string_view suffix = text.substr(pos);
    if (suffix != "AM" && suffix != "PM") return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 1 || hour > 12 || minute > 59 || second > 59) return false;
    // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
    const int hour24 = hour % 12 + (suffix == "PM" ? 12 : 0);
    localSeconds = ToLocalSeconds(year, month, day, hour24, minute, second);
    return true;
}

std::int64_t UserData::ToLocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}
