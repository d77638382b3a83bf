// The portable number conversions against the standard library's, which the desktop has: the web
// build writes and reads settings and log lines with the portable ones, so the text must agree.
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

template <class T>
std::string portableText(T v) {
    char buf[64];
    auto r = engine::portable::floatToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The desktop's texts, written out, so that the web build (whose library has no float to_chars to
// compare with) is held to the same.
TEST(NumberText, FloatsPrintAsTheDesktopPrintsThem) {
    const std::pair<float, const char*> table[] = {
        {0.f, "0"},           {-0.f, "-0"},         {1.f, "1"},           {0.1f, "0.1"},
        {0.75f, "0.75"},      {8.5f, "8.5"},        {100.f, "100"},       {1e7f, "1e+07"},
        {1.5e-7f, "1.5e-07"}, {0.001f, "0.001"},    {123456.7f, "123456.7"}, {16777216.f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {0.3f, "0.3"}, {2.f / 3.f, "0.6666667"},
    };
    for (const auto& [v, text] : table) EXPECT_EQ(portableText(v), text);
    for (const auto& [v, text] : table) {
        float back = -7.f;
        const char* end = text + std::strlen(text);
        const auto r = engine::portable::floatFromChars(text, end, back);
        EXPECT_EQ(r.ptr, end) << text;
        EXPECT_EQ(back, v) << text;
    }
}

#ifndef __EMSCRIPTEN__
template <class T>
std::string standardText(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(NumberText, FloatsPrintAsTheStandardLibraryPrintsThem) {
    const float table[] = {0.f, -0.f, 1.f, -1.f, 0.1f, 0.75f, 8.5f, 10.f, 100.f, 1e7f, 1.5e-7f, 0.001f,
                           123456.7f, 1e10f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777216.f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::nanf("")};
    for (float v : table) EXPECT_EQ(portableText(v), standardText(v)) << standardText(v);
    // Every power of two, where the rounding interval is lopsided, and a spread of bit patterns.
    for (int e = -149; e <= 127; ++e) {
        const float v = std::ldexp(1.f, e);
        ASSERT_EQ(portableText(v), standardText(v));
    }
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue;
        ASSERT_EQ(portableText(v), standardText(v)) << "bits " << bits;
    }
}

TEST(NumberText, DoublesPrintAsTheStandardLibraryPrintsThem) {
    for (double v : {0.0, 0.1, 2.5, 1e21, 1e-300, 12345.678, 1.0 / 3}) EXPECT_EQ(portableText(v), standardText(v));
    std::mt19937_64 random(11);
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue;
        ASSERT_EQ(portableText(v), standardText(v)) << "bits " << bits;
    }
}

TEST(NumberText, ParsingAcceptsAndStopsWhereTheStandardLibraryDoes) {
    const char* table[] = {"0", "1", "-1", "0.75", ".5", "5.", "1e3", "1e", "1e+", "2.5E-3", "+1", " 1", "",
                           "-", ".", "abc", "inf", "-infinity", "nan", "nan(12)", "1x", "0x10", "1e40", "1e-50",
                           "3.4028235e38", "12.5 km"};
    for (const char* text : table) {
        const char* end = text + std::strlen(text);
        float standard = -7.f, portable = -7.f;
        auto a = std::from_chars(text, end, standard);
        auto b = engine::portable::floatFromChars(text, end, portable);
        EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec)) << '"' << text << '"';
        if (a.ec != std::errc()) continue;
        EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
        if (std::isnan(standard)) EXPECT_TRUE(std::isnan(portable));
        else EXPECT_EQ(standard, portable) << '"' << text << '"';
    }
}

#endif  // the standard library has float to_chars and from_chars

}  // namespace
