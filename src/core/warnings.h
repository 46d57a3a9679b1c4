// The numbered warnings: every problem the program reports, and every question it asks about records.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/store/schema.h"
#include "platform/store/status.h"
#include "platform/ui/dialogs.h"

namespace core {

enum class Warning {
    InvalidFile = 1,
    InvalidKey = 2,
    RebuildFailed = 3,
    CreateFailed = 4,
    OpenCreatedFailed = 5,
    NotInFile = 11,
    DeleteRestricted = 13,
    InsertFailed = 14,
    UpdateFailed = 15,
    RetryUpdate = 16,
    DeleteFailed = 17,
    RetryDelete = 18,
    DuplicateKey = 24,
    NumberingFailed = 25,
    OpenFailed = 30,
    ConfirmDelete = 32,
    FramingFailed = 34,
    ReadFailed = 35,
    ViewFailed = 36,
    AddAnother = 37,
    ChangedElsewhere = 38,
    RecordLeft = 39,   // a new record that the user chose not to take back while the files were busy
    FileEmptied = 40,  // a data file of 0 bytes beside one that holds records
};

// Where the warnings go: the program's message box and its halt, unless a test puts others in their place.
struct WarningOutlet {
    std::function<ui::Button(const ui::Message&)> show = ui::ShowMessageBox;
    std::function<void(const std::string&)> halt = ui::HaltProgram;  // must not return
};

// Puts `outlet` in place of the present one, which it answers.
WarningOutlet SetWarningOutlet(WarningOutlet outlet);

// Ends the program through the outlet, showing `text`.
[[noreturn]] void Halt(const std::string& text);

// Answers the button pressed. `error` is the failure that the warning reports, if it reports one.
// The warnings about a table that cannot be used end the program.
ui::Button ShowWarning(Warning warning, const store::Status& error = {}, std::string_view text1 = {},
                       std::string_view text2 = {});

// Warning 35 for a read of `table` that failed; warning 30 when another station's long write kept the
// file busy, for the window stays and its user may try again.
void ShowReadFailure(const store::Status& status, const store::Table& table);

}  // namespace core
