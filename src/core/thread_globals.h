// What each window thread has for itself, and the data files that they all share.
#pragma once

#include <filesystem>
#include <map>

#include "platform/store/store.h"
#include "platform/ui/event.h"

namespace core {

enum class Request { None = 0, RequestInsert = 1, RequestChange = 2, RequestDelete = 3, RequestSelect = 4 };
enum class Response { None = 0, ResponseDone = 1, ResponseCancelled = 2 };

// The data files in the working directory, unless UseDataFolder chose another.
[[nodiscard]] store::Database& DataFiles();

// All that one press of the user leads to waits once for another station's write: the first operation
// that meets a busy file waits, and what follows fails at once. A press that has not had its wait lets the
// files wait again, unless it was made before the last wait ran out: input that the user gave while the
// program waited belongs to the burst of the press that waited. The one place that decides it.
void WaitOnceFor(ui::Press press);

// A press that answered a warning goes on with the press that led to the warning, and waits no more.
void TakeAsWaited(ui::Press press);

// The calling thread starts afresh, and must have no table in use; no other may have used one yet.
void UseDataFolder(const std::filesystem::path& folder);

struct ThreadGlobals {
    Request ProcedureRequest = Request::None;
    Response ProcedureResponse = Response::None;
    store::Session tables{DataFiles()};
    std::map<const store::Table*, int> TableUseCount;
    std::map<const store::Table*, store::Value> OldLinkValue;
    // Tables whose buffer holds a new record that its form adds only on OK, one count for each form.
    std::map<const store::Table*, int> NewRecordsEntered;
};

[[nodiscard]] ThreadGlobals& ThisThread();

// This thread's handle of a table, and its record buffer.
[[nodiscard]] store::TableHandle& Handle(const store::Table& table);
[[nodiscard]] store::Record& RecordBuffer(const store::Table& table);

}  // namespace core
