// Connection: finding, checking and attaching the data files.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

#include "platform/store/connection.h"
#include "platform/store/sql.h"

namespace store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Extension = ".TPS";
constexpr std::int64_t ApplicationId = 0x50'4C'56'4E;  // "PLVN"

bool mayWrite(const fs::path& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string pragma(std::string_view file, const std::string& setting) {
    return "PRAGMA " + sql::quoted(file) + "." + setting;
}

// Whoever may write the folder may add triggers and views to the files, to run inside the program's
// writes. The program makes no view, and its triggers count the changes of writers that know nothing of
// the revision, its own writes counting it themselves: so the connection runs no trigger or view of a
// file, whenever it was added, and the functions that a file's indexes call must be harmless ones.
bool runsOnlyOwnSql(sqlite3* connection) {
    constexpr std::array<std::pair<int, int>, 4> Settings{{{SQLITE_DBCONFIG_DEFENSIVE, 1},
                                                           {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                                           {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                                                           {SQLITE_DBCONFIG_ENABLE_VIEW, 0}}};
    return std::ranges::all_of(Settings, [connection](std::pair<int, int> setting) {
        int now = -1;
        return sqlite3_db_config(connection, setting.first, setting.second, &now) == SQLITE_OK &&
               now == setting.second;
    });
}

sqlite3_vfs* systemFiles() {
    static sqlite3_vfs* const found = sqlite3_vfs_find(nullptr);
    return found;
}

constexpr int JournalKinds = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL |
                             SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TEMP_JOURNAL;

// The journal that the file layer refused last, until a failure takes it.
std::string& refusedJournal() {
    static std::string name;
    return name;
}

// SQLite opens the data files and their journals through a variant of the system's files that refuses what
// is not a file: a pipe opened to be read waits for a writer for ever, and SQLite opens a journal that it
// finds at the start of every read, whenever another put it there. A refused file has no methods, so that
// SQLite does not close it.
int openOnlyFiles(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    struct stat found {};
    if (name && stat(name, &found) == 0 && !S_ISREG(found.st_mode)) {
        file->pMethods = nullptr;
        if ((flags & JournalKinds) != 0)
            refusedJournal() = name;
        return SQLITE_NOTADB;
    }
    return systemFiles()->xOpen(systemFiles(), name, file, flags, outFlags);
}

sqlite3_vfs onlyFilesOf(const sqlite3_vfs& all) {
    sqlite3_vfs files = all;
    files.zName = "files";
    files.pNext = nullptr;
    files.xOpen = openOnlyFiles;
    return files;
}

const char* onlyFiles() {
    static sqlite3_vfs vfs = onlyFilesOf(*systemFiles());
    static const int registered = sqlite3_vfs_register(&vfs, 0);
    return registered == SQLITE_OK ? vfs.zName : nullptr;
}

// Whether some table of the data file at `path` holds a row. A file that cannot be read may hold some.
bool holdsRecords(const fs::path& path) {
    sqlite3* opened = nullptr;
    bool holds = true;
    if (sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, onlyFiles()) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(opened, 2000);
        sqlite3_stmt* tables = nullptr;
        if (sqlite3_prepare_v2(
                opened, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                -1, &tables, nullptr) == SQLITE_OK) {
            holds = false;
            int step = SQLITE_ROW;
            while (!holds && (step = sqlite3_step(tables)) == SQLITE_ROW) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
                const std::string any = "SELECT 1 FROM " + sql::quoted(name ? name : "") + " LIMIT 1";
                sqlite3_stmt* rows = nullptr;
                holds = sqlite3_prepare_v2(opened, any.c_str(), -1, &rows, nullptr) != SQLITE_OK ||
                        sqlite3_step(rows) != SQLITE_DONE;
                sqlite3_finalize(rows);
            }
            holds = holds || step != SQLITE_DONE;
        }
        sqlite3_finalize(tables);
    }
    sqlite3_close(opened);
    return holds;
}

// Another data file of the folder that holds records, beside which a file of 0 bytes was emptied.
std::optional<fs::path> companionWithRecords(const fs::path& folder, const fs::path& emptied) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& other = entry.path();
        if (other == emptied || other.extension() != Extension || !entry.is_regular_file(error))
            continue;
        if (entry.file_size(error) > 0 && !error && holdsRecords(other))
            return other;
    }
    return std::nullopt;
}

}  // namespace

std::string takeRefusedJournal() {
    return std::exchange(refusedJournal(), {});
}

Status Connection::useFile(std::string_view file, IfMissing ifMissing) {
    if (std::ranges::find(files_, file) != files_.end())
        return {};
    if (undoLog_)
        return {ErrorCode::TransactionActiveError};
    const fs::path path = folder_ / std::string(file).append(Extension);
    if (Status usable = checkPath(path, ifMissing); !usable.ok())
        return usable;

    endReading();
    Status status = attach(path, file);
    if (status.ok())
        status = checkIsOurs(file);
    if (status.ok() && access_ == Access::ReadWrite)
        status = makeDurable(file);

    if (status.ok())
        files_.emplace_back(file);
    else
        detach(file);
    return status;
}

Status Connection::markAsOurs(std::string_view file) {
    return execute(pragma(file, "application_id = " + std::to_string(ApplicationId)));
}

Status Connection::checkPath(const fs::path& path, IfMissing ifMissing) const {
    std::error_code error;
    const bool found = fs::exists(path, error);
    if (error == std::errc::filename_too_long)
        return {ErrorCode::InvalidFileNameError};
    if (error)
        return {ErrorCode::AccessDeniedError};
    if (!fs::is_directory(folder_, error))
        return {ErrorCode::PathMissingError};
    if (!found && ifMissing == IfMissing::Fail)
        return {ErrorCode::FileMissingError};

    // The folder takes the journal, so writing needs both.
    const bool allowed =
        access_ == Access::ReadOnly ? found : mayWrite(folder_) && (!found || mayWrite(path));
    if (!allowed)
        return {ErrorCode::AccessDeniedError};

    // SQLite would take a file of one byte for an empty database, and overwrite it.
    if (found && fs::file_size(path, error) == 1)
        return {ErrorCode::InvalidDataFileError};
    if (found && fs::file_size(path, error) == 0 && !error)
        return checkEmptyFile(path);
    return {};
}

// A file of 0 bytes is a new one, which SQLite makes as it attaches it and fills on the first write, or
// one that something else emptied. Beside a data file that holds records, it is one that was emptied,
// unless another station fills it within a wait: SQLite would take it for a new one, and the program
// would make its tables in it.
Status Connection::checkEmptyFile(const fs::path& path) const {
    const std::optional<fs::path> companion = companionWithRecords(folder_, path);
    if (!companion)
        return {};
    const auto giveUpAt = std::chrono::steady_clock::now() + busyTimeout_;
    std::error_code error;
    while (std::chrono::steady_clock::now() < giveUpAt) {
        if (fs::file_size(path, error) != 0 || error)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {.code = ErrorCode::EmptiedFileError, .file = path.string()};
}

// The first file to be used is the main one: only with a real file there is a commit atomic across files.
Status Connection::attach(const fs::path& path, std::string_view file) {
    if (sqlite_)
        return statement("ATTACH ? AS " + sql::quoted(file)).bind(path.string()).run();

    const int mode =
        access_ == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, mode | SQLITE_OPEN_NOMUTEX, onlyFiles());
    sqlite_.reset(opened);
    if (result != SQLITE_OK)
        return lastError(opened);
    mainFile_ = file;
    sqlite3_db_config(opened, SQLITE_DBCONFIG_MAINDBNAME, mainFile_.c_str());
    sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);  // a lost column is an error, not a text
    sqlite3_db_config(opened, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);  // new values need no new plan
    sqlite3_busy_handler(opened, waitWhileBusy, this);
    if (!runsOnlyOwnSql(opened))
        return {ErrorCode::DriverSystemError, SQLITE_ERROR,
                "SQLite cannot keep the files' own SQL from running"};
    return {};
}

void Connection::detach(std::string_view file) {
    if (files_.empty()) {
        pools_.clear();
        sqlite_.reset();
    } else {
        std::ignore = statement("DETACH " + sql::quoted(file)).run();
    }
}

// A file restored from an SQL dump has lost its mark, and is known by its tables instead.
Status Connection::checkIsOurs(std::string_view file) {
    Statement tables =
        statement("SELECT count(*) = 0 OR max(instr(sql, ?)) FROM " + sql::quoted(file) + ".sqlite_schema");
    if (!tables.bind(sql::RowDefinition).nextRow())
        return tables.status();
    Statement mark = statement(pragma(file, "application_id"));
    if (!mark.nextRow())
        return mark.status();
    const bool ours = mark.number(0) == ApplicationId || (mark.number(0) == 0 && tables.number(0) != 0);
    return {ours ? ErrorCode::None : ErrorCode::InvalidDataFileError};
}

// A write-ahead log would let the files disagree after a crash.
Status Connection::makeDurable(std::string_view file) {
    const Status status = statement(pragma(file, "journal_mode = DELETE")).run();
    return status.ok() ? statement(pragma(file, "synchronous = EXTRA")).run() : status;
}

}  // namespace store
