// One run of a prepared SQL statement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

struct Bytes {
    std::string data;
};

// A value just as it is stored, which from outside may be of any type and length.
using Cell = std::variant<std::int64_t, std::string, double, Bytes>;

// The connection's last error. One that met a journal which is not a file names it.
Status lastError(sqlite3* connection);

// The journal that the file layer of `connection` refused since it was last asked, if it refused one.
[[nodiscard]] std::string takeRefusedJournal(sqlite3* connection);

// The first failure sticks: later calls do nothing, and status() tells it.
class Statement {
public:
    struct Finalize {
        void operator()(sqlite3_stmt* prepared) const;
    };
    using Prepared = std::unique_ptr<sqlite3_stmt, Finalize>;

    // The idle statements of one SQL text. A run takes one and gives it back.
    using Pool = std::vector<Prepared>;

    Statement(sqlite3* connection, const std::string& sql, Pool& pool, std::int64_t& stepCount);
    explicit Statement(Status failure);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Each binds the next parameter. A BLOB is not copied, and must outlive the run.
    Statement& bind(const Cell& cell);
    Statement& bindBlob(std::string_view bytes);

    // False after the last row, and on failure.
    [[nodiscard]] bool nextRow();
    Status run();
    [[nodiscard]] const Status& status() const { return status_; }

    // Of the present row.
    [[nodiscard]] Cell cell(int column) const;
    [[nodiscard]] std::int64_t number(int column) const;
    [[nodiscard]] std::string_view bytes(int column) const;
    // The length of a text or BLOB, without reading it; 0 for a number.
    [[nodiscard]] std::size_t size(int column) const;

private:
    void check(int result);

    Prepared prepared_;
    Pool* pool_ = nullptr;
    std::int64_t* stepCount_ = nullptr;
    int bound_ = 0;
    Status status_;
};

}  // namespace store
