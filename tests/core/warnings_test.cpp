/*
 * Shows warnings through a recorder that stands in for the user, and checks the text, buttons,
 * icon and default of the box as well as whether the program ended. The tests go through one
 * helper, which installs an answering callback, calls ShowWarning and turns the Halted exception
 * into a plain string. Expected texts are written out in full, so a change of wording, spacing or
 * punctuation in a warning has to be made here too.
 */
#include "core/warnings.h"

#include <gmock/gmock.h>

#include "core/recorded_messages.h"

namespace {

using core::ShowWarning;
using core::Warning;
using store::ErrorCode;
using testing::ElementsAre;
using ui::Button;

// The box that a warning showed, answered with `answer`, and what the program ended with, if it ended.
struct Shown {
    ui::Message message;
    std::string halt;
};

// A normal return must hand back `answer`. When Halted is thrown instead, that comparison never
// happens and `halt` takes the exception's text, so an empty `halt` stands for a program that went
// on.
Shown show(Warning warning, const store::Status& error = {}, std::string_view text1 = {},
           std::string_view text2 = {}, Button answer = Button::Ok) {
    RecordedMessages messages;
    Shown shown;
    // Runs inside ShowWarning, before a possible throw, so the message is kept even for a warning
    // that ends the program. A second box would overwrite the first.
    messages.answer = [&](const ui::Message& message) {
        shown.message = message;
        return answer;
    };
    try {
        EXPECT_EQ(ShowWarning(warning, error, text1, text2), answer);
    } catch (const Halted& halted) {
        shown.halt = halted.text;
    }
    return shown;
}

TEST(Warnings, ShowTheErrorsTextAndNumberOrTheDriversOwnCutAt150Characters) {
    EXPECT_EQ(show(Warning::InsertFailed, {ErrorCode::FileMissingError}).message.text,
              "An error was experienced during the update of record.  Error: File Not Found (2).");

    // The blanks at the end of the driver's text and of "Issues  " must not reach the message, and
    // the driver's number 5 follows its text.
    const store::Status driver{ErrorCode::DriverSystemError, 5, "database is locked   "};
    EXPECT_EQ(show(Warning::ReadFailed, driver, "Issues  ").message.text,
              "Error: (database is locked (5)) attempting to access a record from the Issues file.  "
              "Returning to previous window.");

    // 160 letters come back as 150, with no number after them.
    const std::string longText(160, 'x');
    const std::string text =
        show(Warning::OpenFailed, {ErrorCode::DriverSystemError, 1, longText}, "People").message.text;
    EXPECT_EQ(text, "File (People) could not be opened.  Error: " + std::string(150, 'x') + ".");
}

TEST(Warnings, JoinTheirPiecesAsTheyStand) {
    // The backslash and the exclamation mark in the file name come through unchanged.
    EXPECT_EQ(
        show(Warning::OpenCreatedFailed, {ErrorCode::AccessDeniedError}, "krovanta\\!notes").message.text,
        "Error: (Access Denied (5)) opening created file:krovanta\\!notes.  Press OK to end this "
        "application.");
    EXPECT_EQ(show(Warning::DuplicateKey, {}, "ISS:key_change_id").message.text,
              "Adding this record creates a duplicate entry for the key:ISS:key_change_id");
    // The first text is used twice: in lower case within the sentence, and as given where it
    // starts one.
    EXPECT_EQ(show(Warning::FramingFailed, {ErrorCode::FileLockedError}, "Delete", "Issues").message.text,
              "Error: (File Is Already Locked (32)) attempting to frame the delete transaction on Issues.  "
              "Delete transaction cancelled.");
}

TEST(Warnings, AChangeByAnotherStationIsReportedAloneWhateverTheCauseGiven) {
    // Either status gives the short sentence, without the probable cause that the duplicate key
    // below gets.
    for (const store::Status& error : {store::Status{}, store::Status{ErrorCode::ChangedElsewhereError}})
        EXPECT_EQ(show(Warning::UpdateFailed, error, "Record Changed by Another Station").message.text,
                  "This record was changed by another station.");
    EXPECT_EQ(show(Warning::UpdateFailed, {ErrorCode::DuplicateKeyError}, "Phases").message.text,
              "An error (Creates Duplicate Key (40)) was experienced when attempting to update a record "
              "from the file.  Probable Cause: Phases.");
}

TEST(Warnings, QuestionsOfferTheirButtonsIconAndDefault) {
    struct Case {
        Warning warning;
        std::vector<Button> buttons;
        Button defaultButton;
        ui::Icon icon;
    };
    using enum Button;
    for (const auto& [warning, buttons, defaultButton, icon] : std::vector<Case>{
             {Warning::RetryUpdate, {Yes, No, Cancel}, Cancel, ui::Icon::Exclamation},
             {Warning::RetryDelete, {Yes, No, Cancel}, Cancel, ui::Icon::Exclamation},
             {Warning::NumberingFailed, {Retry, Cancel}, Cancel, ui::Icon::Exclamation},
             {Warning::ConfirmDelete, {Ok, Cancel}, Cancel, ui::Icon::Question},
             {Warning::AddAnother, {Yes, No}, Yes, ui::Icon::Question},
             {Warning::InvalidKey, {Yes, No}, Yes, ui::Icon::Question},
             {Warning::ChangedElsewhere, {Ok}, Ok, ui::Icon::Exclamation},
         }) {
        // Answering with the default lets every row return normally: InvalidKey ends the program
        // on No, and its default is Yes.
        const ui::Message message = show(warning, {}, {}, {}, defaultButton).message;
        // The number tells which row failed, since all rows share these lines.
        EXPECT_EQ(message.buttons, buttons) << static_cast<int>(warning);
        EXPECT_EQ(message.defaultButton, defaultButton) << static_cast<int>(warning);
        EXPECT_EQ(message.icon, icon) << static_cast<int>(warning);
    }
}

TEST(Warnings, ThoseAboutAnUnusableTableEndTheProgramAndAnInvalidKeyOnlyWhenNotRebuilt) {
    // Collected in the order of the loop, which ElementsAre checks as well; the last two warnings
    // end with the same text.
    std::vector<std::string> halts;
    for (const Warning warning :
         {Warning::InvalidFile, Warning::RebuildFailed, Warning::CreateFailed, Warning::OpenCreatedFailed})
        halts.push_back(show(warning, {ErrorCode::InvalidDataFileError}, "Issues").halt);
    EXPECT_THAT(halts, ElementsAre("Invalid File!", "Error Rebuilding Key!", "File Creation Error!",
                                   "File Creation Error!"));

    EXPECT_EQ(show(Warning::InvalidKey, {}, "Issues", {}, Button::Yes).halt, "");
    EXPECT_EQ(show(Warning::InvalidKey, {}, "Issues", {}, Button::No).halt, "Invalid Key!");
    EXPECT_EQ(show(Warning::OpenFailed, {ErrorCode::AccessDeniedError}, "Issues").halt, "");
}

}  // namespace
