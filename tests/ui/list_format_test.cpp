/*
 * Feeds format strings to ui::parseListFormat and checks the columns and groups that come back,
 * then checks how ui::shareWidth divides a width among weighted claims. The tests share no state.
 */
#include "platform/ui/list_format.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using ui::Alignment;
using ui::Justification;

TEST(ListFormat, ReadsColumnsAndTheirMarks) {
    const auto [columns, groups] =
        ui::parseListFormat("250D(2)|M*~Summary~C@s80@32R(2)I~Active?~@n3@64D(12)|M~Sequence~C(0)@n-10.2@");
    ASSERT_EQ(columns.size(), 3U);
    EXPECT_TRUE(groups.empty());

    EXPECT_EQ(columns[0].width, 250);
    EXPECT_EQ(columns[0].cells.alignment, Alignment::Left) << "a text has no decimal point";
    EXPECT_EQ(columns[0].headerJustification.alignment, Alignment::Centre);
    EXPECT_TRUE(columns[0].border && columns[0].resizable && columns[0].coloured && !columns[0].icon);

    EXPECT_EQ(columns[1].header, "Active?");
    EXPECT_EQ(columns[1].headerJustification, (Justification{Alignment::Right, 2}));
    EXPECT_TRUE(!columns[1].border && !columns[1].resizable && !columns[1].coloured && columns[1].icon);

    EXPECT_EQ(columns[2].cells, (Justification{Alignment::Decimal, 12}));
    EXPECT_EQ(columns[2].picture.format(150, 2), "1.50");
}

TEST(ListFormat, ReadsGroups) {
    const auto [columns, groups] =
        ui::parseListFormat("20L~Id~@s3@[50L|I~Date~L(2)@d2@320L(2)|*~Text~@S80@?]|~Updates~");
    EXPECT_EQ(columns.size(), 3U);
    ASSERT_EQ(groups.size(), 1U);
    // Columns count from 0 and lastColumn is included: Id is 0 and stays outside, Date is 1 and
    // Text is 2.
    EXPECT_EQ(groups[0].firstColumn, 1);
    EXPECT_EQ(groups[0].lastColumn, 2);
    EXPECT_EQ(groups[0].header, "Updates");
}

TEST(ListFormat, RefusesAMistypedFormat) {
    for (const char* format :
         {"L~A~@s1@", "80L(2~A~@s1@", "80L~A@s1@", "80L~A~@x1@", "[80L~A~@s1@", "80LX~A~@s1@"})
        EXPECT_THROW(std::ignore = ui::parseListFormat(format), std::invalid_argument) << format;
}

TEST(ListFormat, SharesTheWidthInProportionButNotBelowTheLeast) {
    const ui::WidthClaim claims[] = {
        {.weight = 20, .least = 38}, {.weight = 10, .least = 60}, {.weight = 70}};
    EXPECT_THAT(ui::shareWidth(claims, 1001), ElementsAre(200, 100, 701));
    // Proportion alone would give 40, 20 and 140. The second is raised to 60, which leaves 140 to
    // share 20 to 70; the first would then get 31, so it is raised to 38 and the last keeps 102.
    EXPECT_THAT(ui::shareWidth(claims, 200), ElementsAre(38, 60, 102));
    // The leasts win over the total: 38 and 60 already exceed 50, so the claim without a least
    // gets 0.
    EXPECT_THAT(ui::shareWidth(claims, 50), ElementsAre(38, 60, 0));
}

}  // namespace
