#include "core/resizer.h"

#include <gtest/gtest.h>

namespace {

using enum ui::ControlKind;

TEST(Resizer, PlacesEachKindOfControlByItsRule) {
    const ui::Rect design{0, 0, 358, 200};
    const ui::Rect larger{30, 30, 500, 300};
    const struct {
        ui::ControlKind kind;
        ui::Rect from;
        ui::Rect to;
    } cases[] = {
        {Entry, {68, 20, 164, 10}, {94, 30, 229, 10}},
        {CheckBox, {68, 20, 70, 8}, {94, 30, 70, 8}},
        {Prompt, {8, 20, 40, 10}, {11, 30, 55, 10}},
        {List, {0, 21, 358, 75}, {0, 31, 499, 112}},  // 358 times 1.3966, the rounded ratio
        {Button, {300, 180, 45, 14}, {442, 280, 45, 14}},
        {Button, {8, 180, 45, 14}, {11, 280, 45, 14}},
        {Button, {159, 93, 40, 14}, {222, 139, 40, 14}},  // exactly in the middle: in proportion
    };
    for (const auto& [kind, from, to] : cases) {
        EXPECT_EQ(core::resizedPlacement(kind, from, design, larger), to) << from.x << ',' << from.y;
        EXPECT_EQ(core::resizedPlacement(kind, from, design, design), from);
    }
    // On a tab's page a button moves with the list above it instead.
    EXPECT_EQ(core::resizedPlacement(Button, {300, 180, 45, 14}, design, larger, core::Area::Page),
              (ui::Rect{418, 270, 45, 14}));
}

}  // namespace
