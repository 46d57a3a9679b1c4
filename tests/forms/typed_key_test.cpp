// What is added under a new record's typed key follows that record, whether it is cancelled or saved.
#include <gmock/gmock.h>

#include "forms/form_test.h"
#include "support/sound_files.h"

namespace {

using namespace forms;

using TypedKey = FormTest;

TEST_F(TypedKey, RecordsAddedUnderANewRecordGoWithItOrFollowItsFinalKey) {
    start(Projects.procedure);
    for (const QString leaving : {"Cancel", "OK"}) {
        call(Projects.name, AProject, "Insert");
        type(AProject.name(), nameOf(OFF::OFFICEID), "Typed");
        insert(AProject.name(), Phase, "Under typed");
        type(AProject.name(), nameOf(OFF::OFFICEID), "Final");
        insert(AProject.name(), Phase, "Under final");
        press(AProject, leaving);
        if (leaving == "OK")
            answer(Button::No);
        expectClosed(AProject);

        OtherStation station(dataFolder());
        EXPECT_THAT(faultsInDataFiles(station), testing::IsEmpty()) << leaving.toStdString();
        EXPECT_EQ(count(Phases, "OFFICELINK = 'Final'"), leaving == "OK" ? 2 : 0);
    }
}

}  // namespace
