// The list engine: one list control, the page it shows and the buttons that act on it.
#pragma once

#include <functional>
#include <optional>

#include "core/procedure.h"
#include "masterview/browselist/list_declaration.h"
#include "masterview/browselist/page.h"
#include "masterview/browselist/step_table.h"

namespace masterview {

// What a damaged record's row shows first: a record that holds a text longer than any field.
inline constexpr std::string_view DamagedRowMark = "(damaged) ";

// Outside an event's handling the table's record buffer holds the highlighted row, which is how
// child lists follow it.
class BrowseList {
public:
    // The host's window must be open. `parent` is the host's list of the range's parent table, if it has one.
    BrowseList(const ListDeclaration& declaration, core::Procedure& host, BrowseList* parent);

    [[nodiscard]] const store::Table& table() const { return *declaration_.table; }

    // Refills the page when forced, or when its order or its parent has changed. Neither of these two
    // waits, so a window can run them for all its lists under one lock; reportFailure() must follow.
    // When another station's write keeps the files busy, the list goes on showing what it showed,
    // and its next refresh reads again.
    void RefreshList(bool forced);
    // Reads the highlighted record as it is stored now, watched for changes by other stations.
    void FetchSelected();

    // After that nothing more is read, and the window closes once the failures are reported.
    [[nodiscard]] bool readFailed() const { return page_.readFailed(); }

    // Shows what went wrong while reading, if anything did, and closes the window if a read failed.
    void reportFailure();

    // Ignores the events of other controls. FetchSelected precedes every button press.
    void handle(const ui::Event& event);

private:
    // Refreshing.
    [[nodiscard]] std::size_t chosenSort() const;
    [[nodiscard]] const SortOrder& order() const { return declaration_.orders.at(ActiveSort_.value_or(0)); }
    [[nodiscard]] std::optional<store::Field> limitingLink() const;
    void goToBuffer();
    void BuildStepTable();
    void showPage();
    void RowToRecord();
    void PostSelectionOnce();
    [[nodiscard]] bool highlightAgain(store::Field key, const store::Value& value);
    void movePage(const std::function<void()>& move);
    [[nodiscard]] bool readPage(const std::function<void()>& operations);

    // Moving through the list.
    void HandleSelection(const ui::Event& event);
    void HandleScroll(ui::EventKind scroll);
    void HandleThumbDrag();
    void HandleListKey(const ui::Event& event);
    void locate(store::Field locator, const std::string& character);

    // Acting on records.
    [[nodiscard]] bool edits() const { return declaration_.buttons != Buttons::Select; }
    [[nodiscard]] bool selects() const { return host_.CallRequest() == core::Request::RequestSelect; }
    void showPopupMenu();
    void press(ui::ControlNumber button);
    void handleButton(ui::ControlNumber button);
    [[nodiscard]] bool parentIsThere(const Range& range) const;
    [[nodiscard]] bool highlightedIsThere(bool toDelete = false);
    void InsertViaForm();
    void RunUpdateForm(core::Request request);
    void rereadBelow();

    const ListDeclaration& declaration_;
    core::Procedure& host_;
    BrowseList* parent_;
    std::vector<BrowseList*> children_;
    store::TableHandle& handle_;

    ui::ControlNumber number_;
    ui::ListControl& control_;
    std::optional<std::size_t> damagedMark_;  // the column that marks a damaged row
    // Those that the list lacks are TheWindow, which no button press names.
    ui::ControlNumber insertButton_ = ui::TheWindow;
    ui::ControlNumber changeButton_ = ui::TheWindow;
    ui::ControlNumber deleteButton_ = ui::TheWindow;
    ui::ControlNumber selectButton_ = ui::TheWindow;

    Page page_;
    std::optional<std::size_t> ActiveSort_;  // none before the first refresh
    store::Value RangeValue_;
    std::optional<StepTable> steps_;
    int ThumbPosition_ = ThumbTop;
    bool SelectionPosted_ = false;
    store::Status fetched_;  // how the last FetchSelected went
    // The next refresh reads: the last read met a long write, or the form of a list above has ended.
    bool readPending_ = false;
};

}  // namespace masterview
