// The frame in which every window procedure runs: one request, one window, one event loop, one answer.
#pragma once

#include <optional>
#include <vector>

#include "core/procedures.h"
#include "core/resizer.h"
#include "core/thread_globals.h"
#include "platform/ui/window.h"

namespace core {

// Runs a procedure on this thread, over the caller's window.
[[nodiscard]] Response Call(ProcedureEntry procedure, Request request);

class Procedure {
public:
    // `definition` must outlive the procedure.
    explicit Procedure(const ui::WindowDefinition& definition, std::vector<const store::Table*> tables = {});
    virtual ~Procedure() = default;
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    // Returns when the window has closed, with the answer in ProcedureResponse.
    void run();

    [[nodiscard]] Request CallRequest() const { return request_; }

    // From opened() until closing().
    [[nodiscard]] ui::Window& window() { return *window_; }

    // Refreshes the lists and redraws, unless a validation pass is running.
    void RedisplayWindow();

    // Likewise, and has every list read its page again.
    void forceRefresh();

    // Closes the window as soon as the current event is handled, so that nothing queued behind it is.
    void LeaveProcedure() { leaving_ = true; }

    void answer(Response response) { ReturnResponse_ = response; }

protected:
    // Runs with the tables in use. False ends the procedure without a window.
    virtual bool prepare() { return true; }
    virtual void opened() {}

    // Gets every event but a request to close, after what all windows do about it.
    virtual void handle(const ui::Event& /*event*/) {}
    // Asked once the window is to close at the user's word: false keeps it open, for the user to go on.
    virtual bool mayLeave() { return true; }
    virtual void closing() {}

    virtual void refreshLists(bool /*forced*/) {}
    [[nodiscard]] virtual ui::ControlNumber firstFocus() const { return 1; }

    // Where the controls find a table's fields.
    [[nodiscard]] virtual store::Record& shownRecord(const store::Table& table) {
        return RecordBuffer(table);
    }

    // The button that the event presses, or null.
    [[nodiscard]] const ui::ControlDefinition* pressedButton(const ui::Event& event);

private:
    void runWindow();
    void dispatch(const ui::Event& event);

    const ui::WindowDefinition& definition_;
    std::vector<const store::Table*> tables_;
    Request request_;
    Response ReturnResponse_ = Response::ResponseCancelled;
    bool RefreshForced_ = false;
    bool leaving_ = false;
    std::optional<ui::Window> window_;
    std::optional<ControlResizer> resizer_;
};

}  // namespace core
