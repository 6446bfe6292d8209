// Typed points: the number reading, the rounding per coordinate setting, and the typed line's
// character handling, without a view.

#include "keyboard/KeyboardEntry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace korva {
namespace {

using MT = int;
constexpr MT multi = MachineType::MultiNeedle;
constexpr MT single = MachineType::SingleHead;
constexpr MT rotating = MachineType::RotatingHead;
constexpr GridSystem inch = GridSystem::English;
constexpr GridSystem mm = GridSystem::Metric;

struct TypedCase {
    const char* label;
    MT machine;
    GridSystem grid;
    float zoomX;
    float zoomY;
    const char* x;
    const char* y;
    Point expected;
};

TEST(TypedPoint, RoundsPerSettingLikeTheMachineUnits) {
    const TypedCase cases[] = {
        // 1/64 inch: 1.5 in = 96, 2 in = 128; 0.52 in = 33.28 -> 33, 0.53 in = 33.92 -> 34.
        {"multi inch", multi, inch, 1.0f, 1.0f, "1.5", "2", {96, 128}},
        {"multi inch, fraction below a half", multi, inch, 1.0f, 1.0f, "0.52", "0", {33, 0}},
        {"multi inch, fraction above a half", multi, inch, 1.0f, 1.0f, "0.53", "0", {34, 0}},
        // 0.5078125 in is exactly 32.5 units: a positive half stays, a negative half goes out.
        {"multi inch, exact half", multi, inch, 1.0f, 1.0f, "0.5078125", "-0.5078125", {32, -33}},
        {"multi inch, negative", multi, inch, 1.0f, 1.0f, "-0.53", "-0.52", {-34, -33}},
        // Whole units first, then the zoom with halves away from zero: 33 x 1.5 = 49.5 -> 50.
        {"multi inch, zoomed", multi, inch, 1.5f, 2.0f, "0.52", "1.5", {50, 192}},
        {"multi inch, zoomed negative", multi, inch, 1.5f, 1.0f, "-0.52", "0", {-50, 0}},
        // 1/4 mm: 2.5 mm = 10; 0.125 mm = 0.5 unit stays 0; 0.13 mm = 0.52 -> 1.
        {"multi mm", multi, mm, 1.0f, 1.0f, "2.5", "1", {10, 4}},
        {"multi mm, halves", multi, mm, 1.0f, 1.0f, "0.125", "0.13", {0, 1}},
        // 1/32 inch on both single-needle machines.
        {"single inch", single, inch, 1.0f, 1.0f, "1", "0.02", {32, 1}},
        {"rotating inch", rotating, inch, 2.0f, 2.0f, "1", "2", {64, 128}},
        // Millimetres from the far corner (3810): 10 -> 3800; 10.7 -> 3799; 10.5 stays 3800.
        {"single mm", single, mm, 1.0f, 1.0f, "10", "20", {3800, 3790}},
        {"single mm, fractions", single, mm, 1.0f, 1.0f, "10.7", "10.5", {3799, 3800}},
        {"single mm, zoomed", single, mm, 2.0f, 2.0f, "10.7", "10", {7599, 7600}},
        {"single mm, negative", single, mm, 1.0f, 1.0f, "-10.7", "-10.5", {3821, 3821}},
        // The rotating head measures x from the near corner, y from the far one.
        {"rotating mm", rotating, mm, 1.0f, 1.0f, "10.7", "10", {9, 3800}},
        {"rotating mm, whole", rotating, mm, 1.0f, 1.0f, "25", "3810", {25, 0}},
    };
    for (const TypedCase& c : cases) {
        const std::optional<Point> point = parseTypedPoint(c.x, c.y, {c.machine, c.grid, c.zoomX, c.zoomY});
        ASSERT_TRUE(point.has_value()) << c.label;
        EXPECT_EQ(*point, c.expected) << c.label;
    }
}

TEST(TypedPoint, TextsWithoutAPointGiveNothing) {
    const TypedPointSetting inches{multi, inch, 1.0f, 1.0f};
    const struct {
        const char* x;
        const char* y;
    } bad[] = {
        {"", "3"},          // nothing before the comma
        {"5", ""},          // nothing after it
        {"abc", "3"},       // no number at all
        {"5", "x2"},        // the number must lead
        {"+-1", "0"},       // two signs
        {"1e999", "0"},     // beyond double
        {"inf", "0"},       // not finite
        {"nan", "0"},       //
        {"40000000", "0"},  // 2.56e9 units: no coordinate holds it
        {"0", "-3.4e7"},    // -2.2e9 units
    };
    for (const auto& b : bad) EXPECT_FALSE(parseTypedPoint(b.x, b.y, inches).has_value()) << b.x << "," << b.y;
    // The single-needle far-corner form overflows as well.
    EXPECT_FALSE(parseTypedPoint("-3e9", "0", {single, mm, 1.0f, 1.0f}).has_value());
}

TEST(TypedPoint, NumbersAreReadAsTheCConversionReadsThem) {
    const struct {
        const char* text;
        double value;
    } good[] = {{"  +2.5x", 2.5}, {"\t7", 7.0}, {".5", 0.5}, {"5.", 5.0}, {"-1e3", -1000.0}, {"1.5,7", 1.5}, {"0x10", 0.0}};
    for (const auto& g : good) {
        const std::optional<double> value = readLeadingNumber(g.text);
        ASSERT_TRUE(value.has_value()) << g.text;
        EXPECT_EQ(*value, g.value) << g.text;
    }
    for (const char* text : {"", " ", "-", "+", ".", "e5", "--1"}) EXPECT_FALSE(readLeadingNumber(text)) << text;
}

// A German locale writes one and a half as "1,5": a reader that follows the process locale
// would take "1.5" as 1. The locale is built on the spot when the system has none installed.
class GermanLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) return use(name);
        }
        // A locale of our own, in a folder of this process, so that parallel runs never
        // read each other's half-written files.
        localeDir_ = std::filesystem::temp_directory_path() / ("korva-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(localeDir_);
        const std::string build =
            "localedef -i de_DE -f UTF-8 '" + (localeDir_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(build.c_str()) == 0) {
            ::setenv("LOCPATH", localeDir_.c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return use("de_DE.UTF-8");
        }
        GTEST_SKIP() << "no German locale available";
    }
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        if (!localeDir_.empty()) std::filesystem::remove_all(localeDir_, ignored);
    }

  private:
    // The C locale is what the C conversion reads by; streams get a German decimal comma of
    // their own (a named C++ locale would leak inside the C library when LOCPATH is set).
    struct GermanNumbers : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
    };
    void use(const char* name) {
        std::setlocale(LC_ALL, name);
        std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
    }

    std::filesystem::path localeDir_;
};

TEST_F(GermanLocale, TypedPointsReadTheDecimalPoint) {
    // The locale really is German: the C conversion stops at the point.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);
    EXPECT_EQ(readLeadingNumber("1.5"), 1.5);
    EXPECT_EQ(readLeadingNumber("1,5"), 1.0);
    EXPECT_EQ(parseTypedPoint("1.5", "2", {multi, inch, 1.0f, 1.0f}), (Point{96, 128}));
}

TEST(TypedLine, OnlyPrintableCharactersAndWholeCharactersGo) {
    for (char32_t c : {U'a', U'1', U',', U' ', U'\u00e9', U'\u4e2d', U'\U0001F600'}) EXPECT_TRUE(isPrintableCharacter(c));
    for (char32_t c : {U'\x1b', U'\t', U'\r', U'\x7f', U'\u0085', char32_t{0xD800}, char32_t{0x110000}})
        EXPECT_FALSE(isPrintableCharacter(c)) << static_cast<std::uint32_t>(c);

    std::string text;
    for (char32_t c : {U'1', U'\u00e9', U'\u4e2d', U'\U0001F600'}) ASSERT_TRUE(appendUtf8(text, c));
    EXPECT_EQ(text, "1\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_FALSE(appendUtf8(text, char32_t{0xDC00}));
    const char* after[] = {"1\xC3\xA9\xE4\xB8\xAD", "1\xC3\xA9", "1", "", ""};
    for (const char* expected : after) {
        removeLastCharacter(text);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
} // namespace korva
