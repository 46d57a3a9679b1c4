/*
 * Checks the hundred steps that are spread between two bounds, for numbers and for texts, by
 * comparing seven entries from the start, the middle and the end of each list.
 */
#include "core/steps.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<store::Value>;

// Entries count from 1, hence the subtraction.
Values sampleOf(const Values& steps) {
    EXPECT_EQ(steps.size(), 100U);
    Values sample;
    for (const std::size_t entry : {1, 2, 3, 50, 98, 99, 100})
        sample.push_back(steps.at(entry - 1));
    return sample;
}

TEST(Steps, SpreadNumbers) {
    // Entry n lies (n - 1)/99 of the way, with the fraction dropped: entry 98 is 979.9 and gives
    // 979.
    EXPECT_EQ(sampleOf(core::NumericSteps(5, 1000)), (Values{5, 15, 25, 497, 979, 989, 1000}));
    EXPECT_EQ(sampleOf(core::NumericSteps(1, 0)), (Values{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(core::NumericSteps(7, 7), Values(100, 7));

    // Between 1.00 and 2.00, counted in hundredths.
    using enum core::StepRounding;
    EXPECT_EQ(sampleOf(core::NumericSteps(100, 200, HalfUp)), (Values{100, 101, 102, 149, 198, 199, 200}));
    // Entry 50 is -150.505, which rounds to -151.
    EXPECT_EQ(sampleOf(core::NumericSteps(-200, -100, HalfUp)),
              (Values{-200, -199, -198, -151, -102, -101, -100}));
}

// The common start is kept and up to four letters follow, as in "SmIXQV". A key length of 3 leaves
// room for two after "Ż".
TEST(Steps, SpreadTexts) {
    const struct {
        int keyLength;
        const char* lower;
        const char* upper;
        Values sample;
    } cases[] = {
        {20, "ADAMS", "YOUNG", {"ADAM", "AJSK", "AQJI", "MFOW", "YBLH", "YICF", "YOUN"}},
        {20, "Smith", "Smythe", {"SmITH", "SmIXQV", "SmJBAQ", "SmQRBY", "SmYKOA", "SmYOXW", "SmYTHE"}},
        {20, "123", "156", {"123", "1AAAA", "1AAAA", "1AAAA", "1AAAA", "1AAAA", "156"}},
        {50, "DE LA CRUZ", "ZED", {"DE L", "DLAE", "DQZY", "OBNT", "YTBH", "YZBA", "ZED"}},
        {15, "SAME", "SAME", Values(7, "SAME")},
        // The second characters differ only in their last byte.
        {3, "Żé", "Żü", {"Żé", "ŻAA", "ŻAA", "ŻAA", "ŻAA", "ŻAA", "Żü"}},
    };
    for (const auto& [keyLength, lower, upper, sample] : cases)
        EXPECT_EQ(sampleOf(core::StringSteps(keyLength, lower, upper)), sample) << lower;
}

}  // namespace
