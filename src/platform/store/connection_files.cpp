// Connection: finding, checking and attaching the data files.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/store/connection.h"
#include "platform/store/sql.h"

namespace store {

// Each connection has a file layer of its own, so that a journal that one refused is reported by that one.
struct FileLayer {
    sqlite3_vfs vfs{};
    std::string name;
    std::string refusedJournal;  // until an error of the connection takes it
};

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

// SQLite opens the data files and their journals through a variant of the system's files that refuses what
// is not a file: a pipe opened to be read waits for a writer for ever, and SQLite opens a journal that it
// finds at the start of every read, whenever another put it there. SQLite opens a journal without following
// a link, so a link there is as unusable as a folder. A refused file has no methods, so that SQLite does not
// close it.
int openOnlyFiles(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const bool journal = (flags & JournalKinds) != 0;
    struct stat found {};
    if (name && (journal ? lstat(name, &found) : stat(name, &found)) == 0 && !S_ISREG(found.st_mode)) {
        file->pMethods = nullptr;
        if (journal)
            static_cast<FileLayer*>(vfs->pAppData)->refusedJournal = name;
        return SQLITE_NOTADB;
    }
    return systemFiles()->xOpen(systemFiles(), name, file, flags, outFlags);
}

// A link stands where a journal would, even one that leads nowhere, so that a read meets it as a journal.
int accessSeeingLinks(sqlite3_vfs* /*vfs*/, const char* name, int flags, int* found) {
    struct stat entry {};
    if (flags == SQLITE_ACCESS_EXISTS && lstat(name, &entry) == 0 && S_ISLNK(entry.st_mode)) {
        *found = 1;
        return SQLITE_OK;
    }
    return systemFiles()->xAccess(systemFiles(), name, flags, found);
}

// SQLite's name for the file at `path`, which makes the file only in mode "rwc".
std::string uriOf(const fs::path& path, std::string_view mode) {
    constexpr std::string_view Plain = "/-._~";
    std::string uri = "file:";
    for (const char letter : path.string()) {
        const auto byte = static_cast<unsigned char>(letter);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            Plain.find(letter) != std::string_view::npos) {
            uri += letter;
        } else {
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", byte);
            uri += escaped.data();
        }
    }
    return uri.append("?mode=").append(mode);
}

// Another data file records in this table of its own the data files of the folder that it knows were made.
const std::string MadeFiles = "_made_files";

}  // namespace

void CloseFileLayer::operator()(FileLayer* layer) const {
    sqlite3_vfs_unregister(&layer->vfs);
    std::default_delete<FileLayer>()(layer);
}

std::string takeRefusedJournal(sqlite3* connection) {
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(connection, nullptr, SQLITE_FCNTL_VFS_POINTER, static_cast<void*>(&vfs)) !=
            SQLITE_OK ||
        !vfs || vfs->xOpen != openOnlyFiles)
        return {};
    return std::exchange(static_cast<FileLayer*>(vfs->pAppData)->refusedJournal, {});
}

fs::path Connection::pathOf(std::string_view file) const {
    return folder_ / std::string(file).append(Extension);
}

Status Connection::useFile(std::string_view file, IfMissing ifMissing) {
    if (std::ranges::find(files_, file) != files_.end())
        return {};
    if (undoLog_)
        return {ErrorCode::TransactionActiveError};
    const fs::path path = pathOf(file);
    if (Status usable = checkPath(path, ifMissing); !usable.ok())
        return usable;
    std::error_code error;
    const bool missing = !fs::exists(path, error);
    const bool empty = !missing && fs::file_size(path, error) == 0 && !error;

    endReading();
    if (missing || empty) {
        std::vector<std::string> others;
        Status known = useOtherFiles(file, others);
        if (known.ok() && empty)
            known = checkEmptyFile(path, file, others);
        if (known.ok() && missing)
            known = forgetMaking(file, others);
        if (!known.ok())
            return known;
    }
    Status status = attach(path, file, ifMissing);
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
    return {};
}

// A file of 0 bytes is a new one, which SQLite makes as it attaches it and fills with its first table,
// whoever made it: a station killed before that, the stock shell, a full disk. It was emptied only when
// another data file of the folder that holds records says that it was made. Those are read under the wait
// of the open, which another station that is making the file has as it commits.
Status Connection::checkEmptyFile(const fs::path& path, std::string_view file,
                                  const std::vector<std::string>& others) {
    bool emptied = false;
    for (const std::string& other : others) {
        bool made = false;
        bool holds = false;
        Status read = saysMade(other, file, made);
        if (read.ok() && made)
            read = holdsRecords(other, holds);
        if (read.is(ErrorCode::FileLockedError))
            return read;
        emptied = emptied || (read.ok() && made && holds);  // a file that cannot be read says nothing
    }
    std::error_code error;
    if (emptied && fs::file_size(path, error) == 0 && !error)
        return {.code = ErrorCode::EmptiedFileError, .file = path.string()};
    return {};
}

// A file that went missing starts again, and what the others said of it no longer holds. They say so
// before the file is made again, so that a station killed as it makes it leaves a new file.
Status Connection::forgetMaking(std::string_view file, const std::vector<std::string>& others) {
    for (const std::string& other : others) {
        bool made = false;
        if (Status read = saysMade(other, file, made); !read.ok() || !made)
            continue;
        const std::string records = sql::quoted(other) + "." + sql::quoted(MadeFiles);
        if (Status forgot = write(nullptr,
                                  [&] {
                                      return prepare("DELETE FROM " + records + " WHERE name = ?")
                                          .bind(std::string(file))
                                          .run();
                                  });
            !forgot.ok())
            return forgot;
    }
    return {};
}

// Uses the other data files of the folder that hold something and that this station may use: those that
// may say whether `file` was made.
Status Connection::useOtherFiles(std::string_view file, std::vector<std::string>& others) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        const fs::path& path = entry.path();
        std::string other = path.stem().string();
        if (other == file || path.extension() != Extension || !entry.is_regular_file(error) ||
            entry.file_size(error) == 0 || error || (access_ == Access::ReadWrite && !mayWrite(path)))
            continue;
        const Status used = useFile(other, IfMissing::Fail);
        if (used.is(ErrorCode::FileLockedError))
            return used;
        if (used.ok())
            others.push_back(std::move(other));
    }
    return {};
}

Status Connection::makeTables(std::string_view file, const std::function<Status()>& make) {
    std::vector<std::string> others;
    if (Status used = useOtherFiles(file, others); !used.ok())
        return used;
    return write(nullptr, [&] {
        // Marking takes a file's write lock, which every station takes in the order of the names.
        std::vector<std::string_view> written(others.begin(), others.end());
        written.push_back(file);
        std::ranges::sort(written);
        for (const std::string_view each : written) {
            if (Status marked = markAsOurs(each); !marked.ok())
                return marked;
        }
        Status status = make();
        for (const std::string& other : others) {
            if (status.ok())
                status = recordMaking(other, file);
            if (status.ok())
                status = recordMaking(file, other);
        }
        return status;
    });
}

// Records in `in` that `made` was made, if it holds a table.
Status Connection::recordMaking(std::string_view in, std::string_view made) {
    const std::string records = sql::quoted(in) + "." + sql::quoted(MadeFiles);
    Status status = execute("CREATE TABLE IF NOT EXISTS " + records + " (name TEXT PRIMARY KEY NOT NULL)");
    if (status.ok())
        status =
            prepare("INSERT OR IGNORE INTO " + records + " (name) SELECT ?1 WHERE EXISTS (SELECT 1 FROM " +
                    sql::quoted(made) + ".sqlite_schema WHERE type = 'table' AND name <> ?2)")
                .bind(std::string(made))
                .bind(MadeFiles)
                .run();
    return status;
}

// A file of the last release records nothing.
Status Connection::saysMade(const std::string& other, std::string_view file, bool& made) {
    Statement records = statement("SELECT count(*) FROM " + sql::quoted(other) +
                                  ".sqlite_schema WHERE type = 'table' AND name = ?");
    if (!records.bind(MadeFiles).nextRow())
        return records.status();
    made = false;
    if (records.number(0) == 0)
        return {};
    Statement named = statement("SELECT count(*) FROM " + sql::quoted(other) + "." + sql::quoted(MadeFiles) +
                                " WHERE name = ?");
    if (!named.bind(std::string(file)).nextRow())
        return named.status();
    made = named.number(0) > 0;
    return {};
}

// Whether some table of `other` holds a row. A table that cannot be read may hold some.
Status Connection::holdsRecords(const std::string& other, bool& holds) {
    std::vector<std::string> tables;
    Statement names =
        statement("SELECT name FROM " + sql::quoted(other) +
                  ".sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name <> ?");
    names.bind(MadeFiles);
    while (names.nextRow())
        tables.emplace_back(names.bytes(0));
    if (!names.status().ok())
        return names.status();
    holds = false;
    for (const std::string& table : tables) {
        Statement row =
            statement("SELECT 1 FROM " + sql::quoted(other) + "." + sql::quoted(table) + " LIMIT 1");
        holds = row.nextRow() || !row.status().ok();
        if (row.status().is(ErrorCode::FileLockedError))
            return row.status();
        if (holds)
            break;
    }
    return {};
}

// The first file to be used is the main one: only with a real file there is a commit atomic across files.
Status Connection::attach(const fs::path& path, std::string_view file, IfMissing ifMissing) {
    const std::string_view mode = access_ == Access::ReadOnly    ? "ro"
                                  : ifMissing == IfMissing::Fail ? "rw"
                                                                 : "rwc";
    const std::string uri = uriOf(path, mode);
    if (sqlite_)
        return statement("ATTACH ? AS " + sql::quoted(file)).bind(uri).run();

    if (!fileLayer_) {
        static std::atomic<unsigned> layers = 0;
        auto layer = std::make_unique<FileLayer>();
        layer->name = "files " + std::to_string(++layers);
        layer->vfs = *systemFiles();
        layer->vfs.zName = layer->name.c_str();
        layer->vfs.pAppData = layer.get();
        layer->vfs.pNext = nullptr;
        layer->vfs.xOpen = openOnlyFiles;
        layer->vfs.xAccess = accessSeeingLinks;
        if (sqlite3_vfs_register(&layer->vfs, 0) != SQLITE_OK)
            return {ErrorCode::DriverSystemError, SQLITE_ERROR, "SQLite cannot use the system's files"};
        fileLayer_.reset(layer.release());
    }
    const int flags =
        access_ == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(uri.c_str(), &opened, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                       fileLayer_->name.c_str());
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
