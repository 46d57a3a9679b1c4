/*
 * Gives each error code its short text, and words the longer advice for a data file that was
 * emptied.
 */
#include "platform/store/status.h"

namespace store {

std::string Status::text() const {
    // There is no default, so that a compiler that warns of unhandled enumerators points out a new
    // ErrorCode without a text.
    switch (code) {
    // Success leaves the switch and gives an empty text, as does a number outside the enumeration.
    case ErrorCode::None:
        break;
    case ErrorCode::FileMissingError:
        return "File Not Found";
    case ErrorCode::PathMissingError:
        return "Path Not Found";
    case ErrorCode::AccessDeniedError:
        return "Access Denied";
    case ErrorCode::OutOfMemoryError:
        return "Insufficient Memory";
    case ErrorCode::EntryNotFoundError:
        return "Entry Not Found";
    case ErrorCode::FileLockedError:
        return "File Is Already Locked";
    case ErrorCode::RecordUnavailableError:
        return "Record Not Available";
    case ErrorCode::RecordNotFoundError:
        return "Record Not Found";
    case ErrorCode::InvalidDataFileError:
        return "Invalid Data File";
    case ErrorCode::TableNotOpenError:
        return "File Not Open";
    case ErrorCode::DuplicateKeyError:
        return "Creates Duplicate Key";
    case ErrorCode::RecordHeldError:
        return "Record Is Already Held";
    case ErrorCode::InvalidFileNameError:
        return "Invalid Filename";
    case ErrorCode::KeysInvalidError:
        return "Key File Must Be Rebuilt";
    case ErrorCode::DeclarationMismatchError:
        return "Invalid Record Declaration";
    case ErrorCode::TransactionLogError:
        return "Unable To Log Transaction";
    case ErrorCode::AlreadyOpenError:
        return "File Already Open";
    case ErrorCode::NoCreateAttributeError:
        return "No Create Attribute";
    case ErrorCode::TransactionActiveError:
        return "LOGOUT Already Active";
    case ErrorCode::ChangedElsewhereError:
        return "Record Changed By Another Station";
    // Stands for the SQLite errors that lastError maps to no code of their own. What SQLite said
    // is not in this text but in driverCode and driverText.
    case ErrorCode::DriverSystemError:
        return "File System Error";
    case ErrorCode::NoTransactionError:
        return "LOGOUT Could Not Be Performed";
    case ErrorCode::LinkedKeyBlankError:
        return "Key Cannot Be Blank While Records Link To It";
    case ErrorCode::LinkedKeyTooLongError:
        return "Key Too Long For The Records That Link To It";
    case ErrorCode::EmptiedFileError:
        return "Data File Emptied";
    case ErrorCode::DamagedRecordError:
        return "Damaged Record";
    }
    return {};
}

// Puts the file into the sentence just as it is given: for "people.dat" it begins "The data file
// people.dat is empty". The last sentence counts on two data files that are backed up together, so
// it must change if their number does.
std::string emptiedFileAdvice(const std::string& file) {
    return "The data file " + file +
           " is empty, while the other data files beside it hold records: it was emptied outside this "
           "program. Restore both data files together from one backup.";
}

}  // namespace store
