// Another workstation on the same data folder: a plain SQLite connection that knows nothing of the store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// A statement that fails throws, and so fails the test.
class OtherStation {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    // The attachments' file is attached as "kv_blobs" if it exists by now.
    explicit OtherStation(const std::filesystem::path& folder) {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open((folder / "krovanta.TPS").c_str(), &opened);
        connection_.reset(opened);
        expect(result == SQLITE_OK, "open");
        sqlite3_busy_timeout(opened, PatienceMilliseconds);

        if (const std::filesystem::path blobs = folder / "kv_blobs.TPS"; exists(blobs)) {
            const Statement attach = prepare("ATTACH ? AS kv_blobs");
            sqlite3_bind_text(attach.get(), 1, blobs.c_str(), -1, SQLITE_STATIC);
            expect(sqlite3_step(attach.get()) == SQLITE_DONE, "attach");
        }
    }

    // One or more statements.
    void execute(const std::string& sql) {
        expect(sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }

    // These answer the first column of the first row, which must exist.
    [[nodiscard]] std::int64_t number(const std::string& sql) {
        return sqlite3_column_int64(firstRow(sql).get(), 0);
    }

    [[nodiscard]] std::string text(const std::string& sql) {
        const Statement row = firstRow(sql);
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), 0));
        return {bytes, bytes + sqlite3_column_bytes(row.get(), 0)};
    }

    [[nodiscard]] Statement prepare(const std::string& sql) {
        sqlite3_stmt* prepared = nullptr;
        expect(sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &prepared, nullptr) == SQLITE_OK, sql);
        return {prepared, sqlite3_finalize};
    }

private:
    static constexpr int PatienceMilliseconds = 2000;

    Statement firstRow(const std::string& sql) {
        Statement statement = prepare(sql);
        expect(sqlite3_step(statement.get()) == SQLITE_ROW, sql);
        return statement;
    }

    void expect(bool succeeded, const std::string& what) const {
        if (!succeeded)
            throw std::runtime_error(what + ": " + sqlite3_errmsg(connection_.get()));
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
};
