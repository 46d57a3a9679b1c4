/*
 * Checks pictures against tables of fixed examples: the text that format gives for a stored value,
 * the value that parse takes from typed text or its refusal, and the picture texts that the
 * constructor accepts or throws on. Each example builds its picture afresh, so none depends on
 * another. The fields come from one sample table and bring limits of their own, which parse
 * applies along with the picture's.
 */
#include "platform/ui/picture.h"

#include <gtest/gtest.h>

namespace {

using store::FieldType;
using store::Value;
using ui::Picture;

constexpr store::Table Sample{.fieldDeclarations = {{"TEXT", FieldType::String, 4},
                                                    {"DATE", FieldType::String, 20},
                                                    {"SHORT", FieldType::Short},
                                                    {"BYTE", FieldType::Byte},
                                                    {"SEQUENCE", FieldType::Decimal, 7, 2},
                                                    {"HOURS", FieldType::Decimal, 3, 1}}};
constexpr store::Field Text = Sample.field("TEXT");
constexpr store::Field Date = Sample.field("DATE");
constexpr store::Field Short = Sample.field("SHORT");
constexpr store::Field Byte = Sample.field("BYTE");
constexpr store::Field Sequence = Sample.field("SEQUENCE");
constexpr store::Field Hours = Sample.field("HOURS");

TEST(Picture, ShowsValues) {
    // Times count hundredths of a second, with 1 as midnight, so a whole number of hours is the
    // last tick before the hour: 12 * Hour shows as 11:59AM.
    constexpr int Minute = 6000;
    constexpr int Hour = 60 * Minute;
    const struct {
        const char* picture;
        Value value;
        const char* shown;
        // The places that the stored count has, not those of the picture: through n-10.2, 250 with
        // two places is "2.50", while 7 with none is "7.00".
        int places = 0;
    } cases[] = {
        {"@S3", "żółty", "żół"},
        {"n3", 0, "0"},
        {"n-6", -32768, "-32768"},
        {"n-10.2", 250, "2.50", 2},
        {"n-10.2", -5, "-0.05", 2},
        {"n-10.2", 7, "7.00"},
        {"n-4.1", 125, "1.3", 2},
        {"d2", 4, "01/01/1801"},
        {"d2", "81512", "02/29/2024"},
        {"d2", "", ""},
        {"d2", "soon", ""},
        {"d2", "99999999999999999999", ""},
        {"D4", 4, "January 1, 1801"},
        {"T3", 1, "12:00AM"},
        {"T3", 12 * Hour, "11:59AM"},
        {"T3", 13 * Hour + 5 * Minute + 1, "1:05PM"},
        {"T3", 24 * Hour, "11:59PM"},
        {"T3", 24 * Hour + 1, ""},
        {"T3", 433687074, ""},  // a day's ticks in milliseconds run past an int's range
        {"n-6", " -915", "-915"},
        {"n-40.30", 5462787, "5462787.000000000000000000000000000000"},
    };
    for (const auto& [picture, value, shown, places] : cases)
        EXPECT_EQ(Picture(picture).format(value, places), shown) << picture;
}

TEST(Picture, TakesWhatFitsAndRefusesTheRest) {
    const struct {
        const char* picture;
        store::Field field;
        // Typed text with the value it must give. Decimals are counts of their last place, so
        // "-.5" in SEQUENCE is -50. A date in a text field is its day number in digits.
        std::vector<std::pair<const char*, Value>> taken;
        // For these parse must return nothing, which is not the same as the zero or empty text
        // that a blank gives.
        std::vector<const char*> refused;
    } cases[] = {
        {"s20", Text, {{" żół  ", " żół"}, {"", ""}}, {"fifth"}},
        {"s2", Text, {{"ab", "ab"}}, {"abc"}},
        {"n3", Byte, {{" 255 ", 255}, {"", 0}}, {"256", "-1", "1.5", "x"}},
        {"n-6", Short, {{"-32768", -32768}}, {"40000", "-", "--1", "1 2", "18446744073709551617"}},
        {"n-10.2",
         Sequence,
         {{"99999.99", 9999999}, {"-.5", -50}, {"3.", 300}, {"1.2500", 125}, {".0", 0}},
         {"100000", "1.234", "1,5", "1.2.3", ".", "1e3"}},
        {"n-4.1", Hours, {{"99.9", 999}, {"-9.9", -99}}, {"100", "-10"}},
        {"d2",
         Date,
         {{"2/29/2024", "81512"}, {"01/01/1801", "4"}, {"  ", ""}},
         {"2/29/2023", "13/1/2024", "12/31/1800", "1/1/24", "1/1", "1/1/2024x", "81512"}},
    };
    for (const auto& [picture, field, taken, refused] : cases) {
        for (const auto& [typed, value] : taken)
            EXPECT_EQ(Picture(picture).parse(typed, field), value) << picture << ' ' << typed;
        for (const char* typed : refused)
            EXPECT_EQ(Picture(picture).parse(typed, field), std::nullopt) << picture << ' ' << typed;
    }
}

// A report library may name any picture.
TEST(Picture, RefusesWhatIsNoPicture) {
    // n3.2 lacks room for a digit, the point and two places. n100 has one digit too many for a
    // number's width, a limit that s100 below does not share.
    for (const char* picture : {"s", "s-4", "s4.2", "n", "n-", "n.2", "n-10.x", "n-10.2 ", "n100", "n5.100",
                                "n5.999999999999999", "n3.2", "d3", "T2", "x5"})
        EXPECT_THROW(Picture{picture}, std::invalid_argument) << picture;
    // n4.2 is the narrowest with two places, and "n-10." has a point but no places.
    for (const char* picture : {"s100", "n99", "n4.2", "n-10.", "N-4.1"})
        EXPECT_NO_THROW(Picture{picture}) << picture;
}

}  // namespace
