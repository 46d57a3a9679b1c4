// The factor of a long run of the random tests.
#include "support/random_input.h"

#include <gtest/gtest-spi.h>

#include <optional>

namespace {

// Sets PALVORIN_RANDOM_FACTOR, or takes it away, for its lifetime.
class Factor {
public:
    explicit Factor(const char* factor) {
        if (const char* before = std::getenv(Name))
            before_ = before;
        if (factor)
            setenv(Name, factor, 1);
        else
            unsetenv(Name);
    }
    Factor(const Factor&) = delete;
    Factor& operator=(const Factor&) = delete;
    ~Factor() {
        if (before_)
            setenv(Name, before_->c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    static constexpr const char* Name = "PALVORIN_RANDOM_FACTOR";
    std::optional<std::string> before_;
};

TEST(RandomFactor, MultipliesTheRoundsOfAShortRun) {
    {
        const Factor none(nullptr);
        EXPECT_EQ(RandomInput(300).rounds(), 300);
    }
    const Factor fifty("50");
    EXPECT_EQ(RandomInput(300).rounds(), 15000);
}

// A test of no rounds would pass without trying anything.
TEST(RandomFactor, ThatIsNotAPositiveWholeNumberFailsTheTest) {
    for (const char* given : {"0", "-3", "", "many", "2.5", "3x", " 3", "99999999999", "7158279"}) {
        SCOPED_TRACE(given);
        const Factor factor(given);
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(RandomInput(300).rounds(), 0),
                                "PALVORIN_RANDOM_FACTOR must be a whole number from 1 to 7158278, not \"" +
                                    std::string(given) + "\".");
    }
}

}  // namespace
