#include "engine/src/io/RealText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace eng::realtext;

namespace {

uint64_t bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

std::vector<double> awkward_numbers() {
    using L = std::numeric_limits<double>;
    return {0.0, -0.0, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 1e23, 5e-324, 2.2250738585072009e-308, L::min(),
            L::max(), -L::max(), L::denorm_min(), L::epsilon(), 1.0 + L::epsilon(), 123456789012345678.0,
            9007199254740993.0, 0.30000000000000004, 1e-7, 1e21, 0.5, 100.0, -42.25};
}

}  // namespace

// The conversions the web build writes its config files with: every finite double, normal or
// subnormal, comes back bit for bit, and no text is longer than 17 significant digits need.
TEST(RealText, PortableConversionsReadBackEveryNumberExactly) {
    std::vector<double> numbers = awkward_numbers();
    std::mt19937_64 rng(20261231);
    while (numbers.size() < 20000) {
        uint64_t b = rng();
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d)) numbers.push_back(d);
    }
    for (double d : numbers) {
        std::string t = to_text_portable(d);
        double back = 1.0;
        ASSERT_TRUE(from_text_portable(t, back)) << t;
        EXPECT_EQ(bits(back), bits(d)) << t;
        EXPECT_LE(t.size(), 24u) << t;
    }
    std::string t = to_text_portable(0.1);
    EXPECT_EQ(t, "0.1");
}

// Both ways of reading agree, and they agree with what the other way writes.
TEST(RealText, PortableAndStandardConversionsAgree) {
    for (double d : awkward_numbers()) {
        double a = 1.0, b = 1.0;
        ASSERT_TRUE(from_text(to_text_portable(d), a));
        ASSERT_TRUE(from_text_portable(to_text(d), b));
        EXPECT_EQ(bits(a), bits(d));
        EXPECT_EQ(bits(b), bits(d));
    }
}

TEST(RealText, RefusesTextThatIsNotAWholeNumberInRange) {
    for (const char* bad : {"", " 1.5", "1.5 ", "1.5x", "x", "1e999", "-1e999", "1e-999", "1.0.0", "--1"}) {
        double d = 7.0;
        EXPECT_FALSE(from_text_portable(bad, d)) << "'" << bad << "'";
        EXPECT_EQ(d, 7.0);
        EXPECT_FALSE(from_text(bad, d)) << "'" << bad << "'";
    }
    double d = 0.0;
    EXPECT_TRUE(from_text_portable("4.9406564584124654e-324", d));
    EXPECT_EQ(d, std::numeric_limits<double>::denorm_min());
}
