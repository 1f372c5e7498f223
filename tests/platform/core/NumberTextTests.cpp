// Number texts: the shortest form reads back as the same value, and the
// strict parse takes plain decimal numbers only.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/NumberText.h"

namespace tanglo {
namespace {

TEST(NumberText, ShortestFormsReadBackExactly) {
    EXPECT_EQ(NumberText::Shortest(9.0), "9");
    EXPECT_EQ(NumberText::Shortest(2.5), "2.5");
    EXPECT_EQ(NumberText::Shortest(1e300), "1e+300");
    // The float overload matters here: widened to double, 0.1f would need many more digits to read
    // back exactly.
    EXPECT_EQ(NumberText::Shortest(0.1f), "0.1");
    EXPECT_EQ(NumberText::Shortest(29.5f), "29.5");
    EXPECT_EQ(NumberText::Shortest(30.0f), "30");
    EXPECT_EQ(NumberText::Shortest(500.0), "500");
    // The sign of negative zero is kept, so the text reads back as the same value.
    EXPECT_EQ(NumberText::Shortest(-0.0), "-0");
    EXPECT_EQ(NumberText::Shortest(2.5e-7), "2.5e-07");
    EXPECT_EQ(NumberText::Shortest(1e21), "1e+21");
    EXPECT_EQ(NumberText::Shortest(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(NumberText::Shortest(std::nan("")), "nan");
    // Exact comparison on purpose: the text must give back the same value, up to the largest and
    // down to the smallest normal number.
    for (double v : {0.1, 1.0 / 3.0, -2.7, 4.8e-7, DBL_MAX, DBL_MIN})
        EXPECT_EQ(std::strtod(NumberText::Shortest(v).c_str(), nullptr), v) << v;
    for (float v : {0.1f, 1.0f / 3.0f, 1e-30f, FLT_MAX})
        EXPECT_EQ(std::strtof(NumberText::Shortest(v).c_str(), nullptr), v) << v;
}

TEST(NumberText, ParseTakesPlainDecimalsOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Refused are spaces on either side, a leading plus, hex, the words inf and nan, and an
    // exponent without digits. 1e99 is well formed and fits a double but is beyond the range of a
    // float.
    const Case cases[] = {
        {"12", true, 12.f},  {"-0.5", true, -0.5f}, {".5", true, 0.5f}, {"1e3", true, 1000.f},
        {"2E-1", true, .2f}, {"", false, 0},        {" 1", false, 0},   {"1 ", false, 0},
        {"+1", false, 0},    {"0x10", false, 0},    {"inf", false, 0},  {"nan", false, 0},
        {"1e", false, 0},    {"--1", false, 0},     {"1e99", false, 0}, {".", false, 0},
    };
    for (const Case& c : cases) {
        // A value that no case expects, so a write by a refused parse shows up.
        float v = -42.f;
        EXPECT_EQ(NumberText::Parse(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -42.f) << "a refused text must leave the value alone: " << c.text;
    }
}

}  // namespace
}  // namespace tanglo
