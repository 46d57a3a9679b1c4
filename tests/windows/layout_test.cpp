// The window declarations as plain data: what lies where, checked without opening a window.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/procedures.h"
#include "platform/ui/list_format.h"

namespace {

using ui::ControlDefinition;
using ui::ControlKind;
using ui::Rect;
using ui::WindowDefinition;

std::vector<WindowDefinition> everyWindow() {
    std::vector<WindowDefinition> all;
    for (const core::ListedProcedure& procedure : core::EveryProcedure()) {
        // A procedure without a window is left out here, so the layout tests below never see it.
        if (procedure.window)
            all.push_back(procedure.window());
    }
    return all;
}

// Edges may coincide: with an outer width of 100, an inner control at x 60 and 40 wide still lies
// within, since 60 + 40 <= 100.
bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons let neighbours touch: a control ending at x 10 and one starting at x 10 don't
// overlap. A rectangle of zero width in the middle of another would still count, so callers sort
// out empty ones first.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where each control lies: on which tab, if on one.
struct Placed {
    // Both pointers lead into the controls of the window given to placed(), so that window must
    // outlive the result and stay unchanged.
    const ControlDefinition* control;
    const ControlDefinition* tab;
};

// The order of declaration decides: a control belongs to the last Tab before it, and to none if no
// Tab came yet. The Tab entries themselves are not returned, so the geometry tests don't check
// them.
std::vector<Placed> placed(const WindowDefinition& window) {
    std::vector<Placed> all;
    const ControlDefinition* tab = nullptr;
    for (const ControlDefinition& control : window.controls) {
        if (control.kind == ControlKind::Tab)
            tab = &control;
        else
            all.push_back({&control, control.overSheet ? nullptr : tab});
    }
    return all;
}

std::string nameOf(const ControlDefinition& control) {
    if (control.field)
        return control.field->label();
    return control.name.empty() ? control.text : control.name;
}

// Help finds a window's topic by its name, and the tests find its window so.
TEST(WindowLayout, EveryWindowIsNamedAfterItsProcedure) {
    for (const core::ListedProcedure& procedure : core::EveryProcedure()) {
        if (procedure.window)
            EXPECT_EQ(procedure.window().name, procedure.name);
        else
            EXPECT_EQ(procedure.name, "Main") << "only the frame has no window definition";
    }
}

TEST(WindowLayout, EveryControlLiesInItsWindowAndThoseOnATabInTheSheet) {
    for (const WindowDefinition& window : everyWindow()) {
        const Rect inside{0, 0, window.width, window.height};
        // The sheet has to be declared before the controls on its tabs. Until it is found, those
        // controls are checked against the window alone.
        std::optional<Rect> sheet;
        for (const auto& [control, tab] : placed(window)) {
            EXPECT_TRUE(within(control->at, inside)) << window.name << ": " << nameOf(*control);
            if (control->kind == ControlKind::Sheet)
                sheet = control->at;
            else if (tab && sheet) {
                EXPECT_TRUE(within(control->at, *sheet)) << window.name << ": " << nameOf(*control);
            }
        }
    }
}

TEST(WindowLayout, NoTwoShownControlsOfATabCoverEachOther) {
    // Sheets and panels may have other controls on top of them, and hidden or empty controls cover
    // nothing.
    const auto sized = [](const ControlDefinition& control) {
        return control.kind != ControlKind::Sheet && control.kind != ControlKind::Panel && !control.hidden &&
               control.at.width > 0 && control.at.height > 0;
    };
    for (const WindowDefinition& window : everyWindow()) {
        const std::vector<Placed> all = placed(window);
        for (auto a = all.begin(); a != all.end(); ++a) {
            // Starting after a compares each pair once and no control with itself.
            for (auto b = a + 1; b != all.end(); ++b) {
                // What lies over the sheet shows with every tab.
                const bool together = a->tab == b->tab || !a->tab || !b->tab;
                if (together && sized(*a->control) && sized(*b->control)) {
                    EXPECT_FALSE(overlap(a->control->at, b->control->at))
                        << window.name << ": " << nameOf(*a->control) << " and " << nameOf(*b->control);
                }
            }
        }
    }
}

// Code and tests find controls by name, and each list reads its columns from its format.
TEST(WindowLayout, EveryNameIsUniqueAndEveryListFormatReads) {
    for (const WindowDefinition& window : everyWindow()) {
        // A fresh set for each window lets two windows use the same name.
        std::set<std::string> names;
        for (const ControlDefinition& control : window.controls) {
            // Controls without a name may occur many times, as an empty name is not entered.
            if (!control.name.empty()) {
                EXPECT_TRUE(names.insert(control.name).second) << window.name << ": " << control.name;
            }
            if (control.kind == ControlKind::List) {
                // The parsed columns are dropped; only an exception fails the check.
                EXPECT_NO_THROW(static_cast<void>(ui::parseListFormat(control.format)))
                    << window.name << ": " << control.name;
            }
        }
    }
}

}  // namespace
