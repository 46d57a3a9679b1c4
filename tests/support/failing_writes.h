// Makes the program's own writes fail, as a failing disk would, by TEMP triggers of its own connection: the
// triggers of a data file are another station's SQL, which the program need not run. They reach the
// connections that the program opens while this lives.
#pragma once

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/schema.h"

// One at a time.
class FailingWrites {
public:
    FailingWrites() {
        live = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    }
    ~FailingWrites() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch));
        const std::scoped_lock lock(mutex_);
        for (sqlite3* connection : connections_) {
            sqlite3_trace_v2(connection, 0, nullptr, nullptr);
            for (const std::string& name : triggers_)
                sqlite3_exec(connection, ("DROP TRIGGER IF EXISTS temp." + name).c_str(), nullptr, nullptr,
                             nullptr);
        }
        live = nullptr;
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // Until allowWrites, `statement` ("INSERT", "UPDATE" or "DELETE") on `table` fails where `when` holds of
    // the row (OLD or NEW), as RAISE(`action`) makes it fail. There must be one connection of the program,
    // with no transaction open.
    void failOn(const std::string& statement, const store::Table& table, const std::string& when = "true",
                const std::string& action = "ABORT, 'refused'") {
        const std::string name = "failing_write_" + std::to_string(triggers_.size());
        execute("CREATE TEMP TRIGGER " + name + " BEFORE " + statement + " ON " + qualified(table) +
                " WHEN " + when + " BEGIN SELECT RAISE(" + action + "); END");
        triggers_.push_back(name);
    }

    void allowWrites() {
        for (const std::string& name : std::exchange(triggers_, {}))
            execute("DROP TRIGGER temp." + name);
    }

private:
    // The program names its connection's first file after the file; a plain connection calls it "main".
    sqlite3* programConnection() {
        const std::scoped_lock lock(mutex_);
        std::vector<sqlite3*> found;
        for (sqlite3* connection : connections_) {
            if (std::string_view(sqlite3_db_name(connection, 0)) != "main")
                found.push_back(connection);
        }
        return found.size() == 1 && sqlite3_get_autocommit(found.front()) ? found.front() : nullptr;
    }

    void execute(const std::string& sql) {
        sqlite3* program = programConnection();
        if (!program)
            throw std::logic_error("No one idle connection of the program for " + sql);
        if (sqlite3_exec(program, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(program));
    }

    static std::string qualified(const store::Table& table) {
        const std::string_view storedAs = table.storedAs;
        const std::size_t separator = storedAs.find("\\!");
        return '"' + std::string(storedAs.substr(0, separator)) + "\".\"" +
               std::string(storedAs.substr(separator + 2)) + '"';
    }

    static int watch(sqlite3* connection, char**, const sqlite3_api_routines*) {
        const std::scoped_lock lock(live->mutex_);
        live->connections_.insert(connection);
        sqlite3_trace_v2(connection, SQLITE_TRACE_CLOSE, &forget, live);
        return SQLITE_OK;
    }

    static int forget(unsigned, void* self, void* connection, void*) {
        auto& writes = *static_cast<FailingWrites*>(self);
        const std::scoped_lock lock(writes.mutex_);
        writes.connections_.erase(static_cast<sqlite3*>(connection));
        return 0;
    }

    static inline FailingWrites* live = nullptr;
    std::mutex mutex_;
    std::set<sqlite3*> connections_;
    std::vector<std::string> triggers_;
};
