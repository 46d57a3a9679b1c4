/*
 * Turns a warning number, a store status and up to two names into a message, shows it, and decides
 * from the answer whether the program goes on. ShowWarning leads the way: it composes the message,
 * calls the outlet's show, settles whether the answering press may wait for busy files again, and
 * halts if the warning and its answer call for it. The outlet is one object for the whole program,
 * and SetWarningOutlet replaces it.
 */
#include "core/warnings.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/thread_globals.h"
#include "platform/store/text.h"

namespace core {
namespace {

using store::ErrorCode;
using ui::Button;
using ui::Icon;

constexpr std::size_t errorPartWidth = 150;

// Built on the first call, with the message box and halt of the program as defaults, so it is
// ready however early a warning comes.
WarningOutlet& currentOutlet() {
    static WarningOutlet current;
    return current;
}

std::string trimmed(std::string_view text) {
    return std::string(store::withoutTrailingSpaces(text));
}

// "File Not Found (2)", or the driver's own text and code.
std::string errorPart(const store::Status& status) {
    const bool fromDriver = status.is(ErrorCode::DriverSystemError);
    const std::string text = trimmed(fromDriver ? status.driverText : status.text());
    const int code = fromDriver ? status.driverCode : static_cast<int>(status.code);
    // The limit covers the text and the code together. Trimming once more removes a space that the
    // cut may have left at the end.
    return trimmed(store::firstCharacters(text + " (" + std::to_string(code) + ")", errorPartWidth));
}

ui::Message yesOrNo(std::string caption, std::string text) {
    return {std::move(caption), std::move(text), Icon::Question, {Button::Yes, Button::No}, Button::Yes};
}

ui::Message offerRetry(const std::string& failedAt) {
    return {"Record Update Error",
            "An error was experienced " + failedAt + " this record.  Do you want to try to save again?",
            Icon::Exclamation,
            {Button::Yes, Button::No, Button::Cancel},
            Button::Cancel};
}

// What `text1` and `text2` stand for depends on the warning: a table's name for most, but the kind
// of transaction for FramingFailed and the probable cause for UpdateFailed. A message given only a
// caption and a text keeps the icon and buttons that ui::Message has by default.
ui::Message compose(Warning warning, const store::Status& status, const std::string& text1,
                    const std::string& text2) {
    // Worked out for every warning, even one that reports no failure; the texts of those leave it
    // out.
    const std::string error = errorPart(status);
    const auto errorWhile = [&](const std::string& activity) { return "Error: (" + error + ") " + activity; };
    // Promises the user that the program ends, so a warning worded with this needs a text in
    // haltText too. With "File Not Found (2)" and the name a.dat, InvalidFile reads "Error: (File
    // Not Found (2)) accessing a.dat.  Press OK to end this application."
    const auto fatalErrorWhile = [&](const std::string& activity) {
        return errorWhile(activity + text1 + ".  Press OK to end this application.");
    };

    switch (warning) {
    case Warning::InvalidFile:
        return {"Invalid File", fatalErrorWhile("accessing ")};
    case Warning::InvalidKey:
        return yesOrNo("Invalid Key", text1 + " key file is invalid.  Do you want to rebuild the key?");
    case Warning::RebuildFailed:
        return {"Key Rebuild Error", fatalErrorWhile("repairing key for ")};
    case Warning::CreateFailed:
        return {"File Creation Error", fatalErrorWhile("creating ")};
    case Warning::OpenCreatedFailed:
        return {"File Creation Error", fatalErrorWhile("opening created file:")};
    case Warning::NotInFile:
        return {"Field Contents Error",
                "The value for " + text1 + " must be found in the " + text2 + " file."};
    case Warning::DeleteRestricted:
        return {"Referential Integrity Delete Error",
                "This record is referenced from the file " + text1 +
                    ".  This record cannot be deleted while these references exist."};
    case Warning::InsertFailed:
        return {"Record Insert Error",
                "An error was experienced during the update of record.  Error: " + error + "."};
    case Warning::UpdateFailed:
        // A status that is ok holds no failure to describe, so it is reported like a change by
        // another station, and `text1` is not shown.
        if (status.ok() || status.is(ErrorCode::ChangedElsewhereError))
            return {"Update Operation Error", "This record was changed by another station."};
        return {"Update Operation Error",
                "An error (" + error +
                    ") was experienced when attempting to update a record from the file.  "
                    "Probable Cause: " +
                    text1 + "."};
    case Warning::RetryUpdate:
        return offerRetry("changing");
    case Warning::DeleteFailed:
        return {"Delete Operation Error",
                "An error (" + error + ") was experienced when attempting to delete a record from the file " +
                    text1 + "."};
    case Warning::RetryDelete:
        return offerRetry("deleting");
    case Warning::DuplicateKey:
        return {"Duplicate Key Error", "Adding this record creates a duplicate entry for the key:" + text1};
    case Warning::NumberingFailed:
        return {"Auto Increment Error",
                "Attempts to automatically number this record have failed.  Error: " + error + ".",
                Icon::Exclamation,
                {Button::Retry, Button::Cancel},
                Button::Cancel};
    case Warning::OpenFailed:
        return {"File Access Error", "File (" + text1 + ") could not be opened.  Error: " + error + "."};
    case Warning::ConfirmDelete:
        return {"Confirm Delete",
                "You've selected to delete the highlighted record.  Press OK to confirm deletion of this "
                "record.",
                Icon::Question,
                {Button::Ok, Button::Cancel},
                Button::Cancel};
    case Warning::FramingFailed:
        // The name is in lower case within the sentence and as given at the start of the next:
        // "Insert" yields "frame the insert transaction" and then "Insert transaction cancelled."
        return {"Transaction Framing Error",
                errorWhile("attempting to frame the " + store::lowerCase(text1) + " transaction on " + text2 +
                           ".  " + text1 + " transaction cancelled.")};
    case Warning::ReadFailed:
        return {"Record Retrieval Error", errorWhile("attempting to access a record from the " + text1 +
                                                     " file.  Returning to previous window.")};
    case Warning::ViewFailed:
        return {"View Open Error",
                errorWhile("attempting to open the current VIEW. Filter and Range Limits ignored.")};
    case Warning::AddAnother:
        return yesOrNo("Record Added",
                       "This record has been added to the file. Do you want to add another record?");
    case Warning::ChangedElsewhere:
        return {"Record Was Not Updated",
                "This record was changed by another station. Those changes will now be displayed. Use the "
                "Ditto Button or Ctrl+' to recall your changes."};
    case Warning::FileEmptied:
        return {"Data File Emptied", store::emptiedFileAdvice(text1) + "  Press OK to end this application."};
    case Warning::RecordLeft:
        return {"Record Not Removed", "The new " + text1 + " stays in " + text2 + "."};
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so that
    // a compiler can point out a new warning without a message.
    return {};
}

// What the program ends with, if it cannot go on after this answer.
std::optional<std::string> haltText(Warning warning, Button answer) {
    // OpenFailed is not among these although OpenTableForUse ends the program after it: that
    // function calls Halt itself, because ShowReadFailure shows the same warning and has to
    // return.
    switch (warning) {
    case Warning::InvalidFile:
        return "Invalid File!";
    case Warning::InvalidKey:
        // Yes lets ShowWarning return, and OpenTableForUse then rebuilds the keys; any other
        // answer ends the program.
        if (answer == Button::Yes)
            return std::nullopt;
        return "Invalid Key!";
    case Warning::RebuildFailed:
        return "Error Rebuilding Key!";
    case Warning::CreateFailed:
    case Warning::OpenCreatedFailed:
        return "File Creation Error!";
    case Warning::FileEmptied:
        return "Data File Emptied!";
    default:
        return std::nullopt;
    }
}

}  // namespace

// Both functions of the outlet must be set: they are called without a check, and an empty
// std::function throws. A caller that keeps the answer can put the former outlet back.
WarningOutlet SetWarningOutlet(WarningOutlet outlet) {
    return std::exchange(currentOutlet(), std::move(outlet));
}

void Halt(const std::string& text) {
    const auto halt = currentOutlet().halt;  // copied, so that setting another outlet cannot end it midway
    halt(text);
    // It also keeps the header's [[noreturn]] promise, as returning from such a function is
    // undefined behaviour.
    std::abort();  // an outlet that returned would leave the program past a table it cannot use
}

Button ShowWarning(Warning warning, const store::Status& error, std::string_view text1,
                   std::string_view text2) {
    // Copied for the same reason as in Halt: the outlet may be replaced while the message is still
    // showing.
    const auto show = currentOutlet().show;
    // Spaces at the end of a name would otherwise stand in the middle of a sentence.
    const ui::Message message = compose(warning, error, trimmed(text1), trimmed(text2));
    const Button answer = show(message);
    // An answer that goes on, to try again or to go ahead, is a new thing the user does. One that takes
    // note of a warning, or gives up, belongs to the press that led to it, which has had its wait.
    const ui::Press answeredBy = ui::AnsweringPress();
    // OK to ConfirmDelete or Retry to NumberingFailed lets the files wait once more for the work
    // that follows. No to RetryUpdate only records the press as having waited, so a later
    // WaitOnceFor with that same press changes nothing.
    if (message.buttons.size() > 1 && answer != Button::No && answer != Button::Cancel)
        WaitOnceFor(answeredBy);
    else
        TakeAsWaited(answeredBy);
    // Comes after the answer is known, since InvalidKey halts or goes on depending on it.
    if (const auto text = haltText(warning, answer))
        Halt(*text);
    return answer;
}

// A busy file is named as it is stored, any other failure by the table's label. haltText has no
// text for either warning, so control returns, and the caller must deal with the failed read
// itself, including the return to the previous window that warning 35 announces.
void ShowReadFailure(const store::Status& status, const store::Table& table) {
    if (status.is(store::ErrorCode::FileLockedError))
        ShowWarning(Warning::OpenFailed, status, table.storedAs);
    else
        ShowWarning(Warning::ReadFailed, status, table.label);
}

}  // namespace core
