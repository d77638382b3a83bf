// Shortest round-trip text for floats and strict parsing, as the C++17 character conversions do.
#include "engine/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace engine {
namespace portable {
namespace {

// Converts floats and doubles to their shortest text and back, either through the standard library
// or through a portable version built on snprintf, strtof and strtod. The portable writer tries
// growing digit counts until the text reads back as the same value, then takes the shorter of
// fixed and scientific notation. The portable reader first scans how far a number reaches, then
// converts just that stretch. The portable functions are compiled in every build; the feature
// macro at the end decides only which version the outer functions call.
template <class T>
T readBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

// The significant digits (no point) and the decimal exponent of the first digit.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// With value 1234.5 and precision 3 the text is "1.23e+03", giving digits "123" and exponent 3.
// The value must be finite: "inf" has no 'e', and p + 1 would then lie past the terminator.
Decimal scientific(double value, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string scientificText(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

// A whole number is written with its exact digits, as printf's %f would, not the shortest ones
// padded with zeros.
std::string fixedText(const Decimal& d, double magnitude) {
    const int n = static_cast<int>(d.digits.size());
    // Digits "15" with exponent -3 become "0." + "00" + "15", that is 0.0015.
    if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    if (d.exponent + 1 >= n) {
        // Room for the largest double, which has 309 digits before the point.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        return buf;
    }
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

// One unit more or less in the last digit of a decimal, for the candidates next to the rounded one.
Decimal step(Decimal d, int by) {
    // Only the sign of `by` counts, and a result keeps the number of digits it came with.
    int i = static_cast<int>(d.digits.size()) - 1;
    if (by > 0) {
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            // Every digit was 9: "99" has become "00", and turns into "10" with the exponent one
            // higher.
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
        if (i < 0) return {};
        --d.digits[i];
        // Going down from "10" gives "09", which has lost a leading digit. The empty Decimal means
        // there is no such candidate, and readsBack turns it down.
        if (d.digits[0] == '0') return {};
    }
    return d;
}

template <class T>
bool readsBack(const Decimal& d, T value) {
    // The comparison is made in T itself, so a float's text is rounded once, straight to float,
    // and not through double.
    return !d.digits.empty() && readBack<T>(scientificText(d).c_str()) == value;
}

template <class T>
std::string shortest(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // -0 compares equal to 0, so the sign bit has to be asked for.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const std::string sign = value < 0 ? "-" : "";
    const T magnitude = std::fabs(value);
    // 9 significant digits identify any float and 17 any double, so the loop finds a match by its
    // last round.
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    Decimal best;
    for (int precision = 1; precision <= most; ++precision) {
        Decimal d = scientific(magnitude, precision);
        if (readsBack(d, magnitude)) { best = d; break; }
        // Just above a power of two the interval that reads back is lopsided: the nearest decimal
        // of this length can miss it while its neighbour hits.
        Decimal up = step(d, +1), down = step(d, -1);
        if (readsBack(up, magnitude)) { best = up; break; }
        if (readsBack(down, magnitude)) { best = down; break; }
    }
    while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
    const std::string fixed = fixedText(best, magnitude), sci = scientificText(best);
    // A tie goes to the fixed form: 0.001 and 1e-03 are both five characters, so "0.001" is
    // written, while 100000 becomes the shorter "1e+05".
    return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

template <class T>
std::to_chars_result write(char* first, char* last, T value) {
    const std::string text = shortest(value);
    // Text that does not fit is not written at all, not even in part. No terminator is added when
    // it does fit.
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// Setting bit 0x20 lowers an ASCII letter, so `word` must be given in lower case.
bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
    const char* p = first;
    // Only '-' is taken. A leading '+' or space finds no digit further down and ends as
    // invalid_argument.
    if (p != last && *p == '-') ++p;
    if (startsWithNoCase(p, last, "inf") || startsWithNoCase(p, last, "nan")) {
        const bool nan = (*p | 0x20) == 'n';
        p += 3;
        if (!nan && startsWithNoCase(p, last, "inity")) p += 5;
        if (nan && p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (digit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            // A bracketed tail counts only when it is closed: "nan(1)" is read whole, "nan(1"
            // stops after "nan".
            if (q != last && *q == ')') p = q + 1;
        }
        const bool negative = *first == '-';
        value = nan ? (negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN())
                    : (negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity());
        return {p, std::errc()};
    }
    const char* digits = p;
    while (p != last && digit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        ++p;
        const char* fraction = p;
        while (p != last && digit(*p)) ++p;
        // One digit on either side of the point is enough, so "5." and ".5" are numbers and "." is
        // not.
        any = any || p != fraction;
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (p != last && (*p | 0x20) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = q;
        while (q != last && digit(*q)) ++q;
        // An exponent without digits is left unread: "2em" gives 2 and stops at the 'e'.
        if (q != exponent) p = q;
    }
    // strtof and strtod need a terminated string, which the range from first to last need not be.
    const std::string text(first, p);
    // The conversion sets errno on failure but does not clear it on success, so an old ERANGE
    // would be mistaken for a new one.
    errno = 0;
    const T parsed = readBack<T>(text.c_str());
    // ERANGE may also be set for a tiny subnormal that is still usable, so only infinity or zero
    // is refused: as doubles, 1e400 and 1e-400. `value` is then left alone.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) { return write(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return write(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return read(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return read(first, last, value);
}
}  // namespace portable

#if defined(__cpp_lib_to_chars)
std::to_chars_result floatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
// The qualification matters: without portable:: the function would call itself.
std::to_chars_result floatToChars(char* first, char* last, float value) { return portable::floatToChars(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return portable::floatToChars(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return portable::floatFromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return portable::floatFromChars(first, last, value);
}
#endif

}  // namespace engine
