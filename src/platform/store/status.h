// The outcome of a store operation.
#pragma once

#include <string>

namespace store {

enum class ErrorCode {
    None = 0,
    FileMissingError = 2,
    PathMissingError = 3,
    AccessDeniedError = 5,
    OutOfMemoryError = 8,
    EntryNotFoundError = 30,
    FileLockedError = 32,
    RecordUnavailableError = 33,  // the end of a pass, or no current record
    RecordNotFoundError = 35,
    InvalidDataFileError = 36,
    TableNotOpenError = 37,
    DuplicateKeyError = 40,
    RecordHeldError = 43,
    InvalidFileNameError = 45,
    KeysInvalidError = 46,
    DeclarationMismatchError = 47,
    TransactionLogError = 48,
    AlreadyOpenError = 52,
    NoCreateAttributeError = 54,
    TransactionActiveError = 56,
    ChangedElsewhereError = 89,
    DriverSystemError = 90,
    NoTransactionError = 91,

    // A key change that would cut off the records linked to the key.
    LinkedKeyBlankError = 100,
    LinkedKeyTooLongError = 101,

    // A record that holds a text longer than any field. It has been read all the same, cut: see the
    // operations that answer it.
    DamagedRecordError = 102,

    // A data file of 0 bytes while another data file of its folder holds records: it was emptied.
    EmptiedFileError = 103,
};

struct [[nodiscard]] Status {
    ErrorCode code = ErrorCode::None;
    int driverCode = 0;      // SQLite's own code and
    std::string driverText;  // text, behind DriverSystemError
    // The file that the failure is about, when the store names one: a journal that is not a file, a data
    // file that was emptied.
    std::string file;

    [[nodiscard]] bool ok() const { return code == ErrorCode::None; }
    [[nodiscard]] bool is(ErrorCode error) const { return code == error; }

    // The error's text: "File Not Found".
    [[nodiscard]] std::string text() const;
};

// What the user is told of a data file that was emptied (EmptiedFileError), and what to do about it.
[[nodiscard]] std::string emptiedFileAdvice(const std::string& file);

}  // namespace store
