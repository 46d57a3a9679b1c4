// A form that adds its record as it opens, under a parent that another station has just taken away.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "core/procedures.h"
#include "support/desktop_test.h"
#include "support/other_station.h"

namespace {

class ParentGone : public DesktopTest {
protected:
    // The project form of a new project "Old", on its phases.
    void openOldProject() {
        start(openProjects3);
        click("openProjects3", "Project.Insert");
        type("UpdateProject", "OFF:OFFICEID", "Old");
        click("UpdateProject", "OK");
        answer(ui::Button::No);
        click("openProjects3", "Project.Change");
        click("UpdateProject", "Project Phases tab");
    }

    std::int64_t phases() { return OtherStation(dataFolder()).number("SELECT count(*) FROM projects"); }
};

TEST_F(ParentGone, NoPhaseIsAddedUnderAProjectThatAnotherStationDeletedOrRenamed) {
    for (const char* takenAway : {"DELETE FROM office", "UPDATE office SET OFFICEID = 'New'"}) {
        SCOPED_TRACE(takenAway);
        openOldProject();
        OtherStation(dataFolder()).execute(takenAway);

        click("UpdateProject", "Phases.Insert");
        EXPECT_EQ(messageBox().windowTitle(), "Field Contents Error");
        EXPECT_EQ(answer(ui::Button::Ok), "The value for PRO:OFFICELINK must be found in the Project file.");
        EXPECT_FALSE(isOpen("UpdatePhases"));
        EXPECT_EQ(phases(), 0);

        click("UpdateProject", "Cancel");
        click("openProjects3", "Close");
        OtherStation(dataFolder()).execute("DELETE FROM office");
    }
}

}  // namespace
