#include "formats/TextLines.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace korva {

bool TextLines::next() {
    line_ = {};
    endedWithBreak_ = false;
    if (position_ >= bytes_.size()) return false;

    const std::size_t first = position_;
    std::size_t count = 0;
    while (position_ < bytes_.size()) {
        const char c = bytes_[position_];
        const bool crlf = c == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n';
        if (c == '\n' || crlf) {
            // The break fits whenever fewer than ReadLimit characters were taken; a line of
            // exactly ReadLimit characters leaves its break as a read of its own.
            if (count < ReadLimit) {
                line_ = bytes_.substr(first, count);
                position_ += crlf ? 2 : 1;
                endedWithBreak_ = true;
                return true;
            }
            break;
        }
        if (count == ReadLimit) break;
        ++count;
        ++position_;
    }
    line_ = bytes_.substr(first, count);
    return true;
}

namespace {

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decides whether a number that does not fit a double is huge or tiny, from the position of
// its first significant digit and its exponent.
bool overflows(std::string_view number) {
    std::size_t i = 0;
    long long exponent10 = 0;
    bool seenSignificant = false;
    long long integerDigits = 0; // significant digits before the point
    long long leadingZeros = 0;  // zeros after the point before the first significant digit
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (number[i] != '0') seenSignificant = true;
        if (seenSignificant && integerDigits < 1000000) ++integerDigits;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (seenSignificant) continue;
            if (number[i] != '0') {
                seenSignificant = true;
            } else if (leadingZeros < 1000000) {
                ++leadingZeros;
            }
        }
    }
    if (!seenSignificant) return false;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        long long value = 0;
        for (; i < number.size() && isDigit(number[i]); ++i) {
            if (value < 1000000000) value = value * 10 + (number[i] - '0');
        }
        exponent10 = negative ? -value : value;
    }
    const long long leading = integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1);
    return leading + exponent10 >= 0;
}

} // namespace

double parseLeadingDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // A second sign is not a number; from_chars alone would take "-5" after the first '-'.
    if (i >= text.size() || text[i] == '+' || text[i] == '-') return 0.0;

    // Most numbers in a drawing are short decimals ("2400.123456"). With at most 15 digits
    // their digits make an integer a double holds exactly, and a power of ten up to 10^15 is
    // exact too, so one division rounds once, correctly: the value from_chars gives. Longer
    // numbers, exponents and anything unusual go to from_chars.
    {
        static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        std::uint64_t mantissa = 0;
        std::size_t digits = 0;
        std::size_t fraction = 0;
        std::size_t j = i;
        for (; j < text.size() && isDigit(text[j]) && digits <= 15; ++j, ++digits)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[j] - '0');
        if (j < text.size() && text[j] == '.') {
            for (++j; j < text.size() && isDigit(text[j]) && digits <= 15; ++j, ++digits, ++fraction)
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[j] - '0');
        }
        const bool ended = j == text.size() || !(isDigit(text[j]) || text[j] == '.' || text[j] == 'e' || text[j] == 'E');
        if (digits > 0 && digits <= 15 && ended) {
            const double value = static_cast<double>(mantissa) / powersOfTen[fraction];
            return negative ? -value : value;
        }
    }

    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = overflows(std::string_view(first, static_cast<std::size_t>(result.ptr - first)))
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

} // namespace korva
