#include "core/thread_globals.h"

#include <memory>

#include "platform/threads/threads.h"

namespace core {
namespace {

ui::Press& waitedPress() {
    static ui::Press waited = ui::NoPress;
    return waited;
}

std::shared_ptr<store::Database> filesOf(const std::filesystem::path& folder) {
    auto files = std::make_shared<store::Database>(folder);
    files->whenAWaitRunsOut([] { ui::NoteWaitRanOut(waitedPress()); });
    return files;
}

std::shared_ptr<store::Database>& currentFiles() {
    static auto files = filesOf(std::filesystem::current_path());
    return files;
}

// A thread shares in owning the files, so that they outlive its tables however the program ends.
struct ThreadState {
    std::shared_ptr<store::Database> files = currentFiles();
    ThreadGlobals globals;
};

std::unique_ptr<ThreadState>& stateOfThisThread() {
    return threads::PerThread<std::unique_ptr<ThreadState>>();
}

}  // namespace

store::Database& DataFiles() {
    return *currentFiles();
}

void WaitOnceFor(ui::Press press) {
    if (press == ui::NoPress || press == waitedPress())
        return;
    waitedPress() = press;
    // Input made while the program waited, and so took none, is of the burst of the press that waited.
    if (press.madeAt > DataFiles().lastRanOut())
        DataFiles().waitAgain();
}

void TakeAsWaited(ui::Press press) {
    waitedPress() = press;
}

void UseDataFolder(const std::filesystem::path& folder) {
    stateOfThisThread().reset();
    currentFiles() = filesOf(folder);
}

ThreadGlobals& ThisThread() {
    std::unique_ptr<ThreadState>& state = stateOfThisThread();
    if (!state)
        state = std::make_unique<ThreadState>();
    return state->globals;
}

store::TableHandle& Handle(const store::Table& table) {
    return ThisThread().tables[table];
}

store::Record& RecordBuffer(const store::Table& table) {
    return Handle(table).RecordBuffer();
}

}  // namespace core
