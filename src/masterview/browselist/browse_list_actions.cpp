// BrowseList: the pop-up menu, the buttons and the calls of the table's form.
#include <array>

#include "masterview/browselist/browse_list.h"

namespace masterview {

using core::Request;
using core::Response;
using core::Warning;

void BrowseList::showPopupMenu() {
    const std::string needsRows = page_.empty() ? "~" : "";
    const std::string edit = "&Insert|" + needsRows + "&Change|" + needsRows + "&Delete";
    const std::string select = selects() ? needsRows + "&Select" : "~&Select";
    const std::string PopupChoices = declaration_.buttons == Buttons::Edit     ? edit
                                     : declaration_.buttons == Buttons::Select ? select
                                                                               : edit + "|-|" + select;

    // The click has moved the highlight, so the child lists follow it whatever is chosen.
    PostSelectionOnce();
    const int choice = ui::ShowPopupMenu(PopupChoices);
    // The choice, or the key that closed the menu, is a press of its own: the child lists and the chosen
    // button wait once for another station, whatever became of a wait while the menu was open.
    core::WaitOnceFor(ui::AnsweringPress());
    if (choice) {
        const std::array buttons{insertButton_, changeButton_, deleteButton_, selectButton_};
        press(edits() ? buttons.at(static_cast<std::size_t>(choice - 1)) : selectButton_);
    }
}

void BrowseList::press(ui::ControlNumber button) {
    host_.window().PostEvent({ui::EventKind::ControlActivatedEvent, button});
}

void BrowseList::handleButton(ui::ControlNumber button) {
    if (button == insertButton_) {
        InsertViaForm();
    } else if (button == changeButton_ || button == deleteButton_) {
        if (!page_.empty() && highlightedIsThere(button == deleteButton_))
            RunUpdateForm(button == changeButton_ ? Request::RequestChange : Request::RequestDelete);
    } else if (button == selectButton_ && highlightedIsThere()) {
        host_.answer(Response::ResponseDone);
        host_.LeaveProcedure();
    }
}

// Says so and refills the list when the highlighted record could not be read again. A damaged record is
// there to be deleted, and only that: warning 35 says why it can be neither changed nor chosen.
bool BrowseList::highlightedIsThere(bool toDelete) {
    if (fetched_.is(store::ErrorCode::FileLockedError)) {
        const store::ReadLock lock(core::DataFiles());
        FetchSelected();
    }
    if (fetched_.ok())
        return true;
    const bool damaged = fetched_.is(store::ErrorCode::DamagedRecordError);
    if (damaged && toDelete)
        return true;
    core::ShowReadFailure(fetched_, table());
    if (damaged)
        return false;
    // A record that could not be read is gone, unless another station's write only kept the files busy.
    if (!fetched_.is(store::ErrorCode::FileLockedError))
        movePage([this] { page_.RebuildPage(); });
    return false;
}

// Another station may have removed or re-keyed the parent since this list was filled.
bool BrowseList::parentIsThere(const Range& range) const {
    if (store::isBlank(RangeValue_))
        return false;
    return !parent_ ||
           (parent_->fetched_.ok() && parent_->handle_.RecordBuffer()[range.parentKey] == RangeValue_);
}

void BrowseList::InsertViaForm() {
    const auto& range = declaration_.range;
    if (range && !range->formEntersLink && !parentIsThere(*range)) {
        if (parent_ && parent_->fetched_.is(store::ErrorCode::FileLockedError))  // it may well be there
            core::ShowWarning(Warning::OpenFailed, parent_->fetched_, parent_->table().storedAs);
        else
            core::ShowWarning(Warning::NotInFile, {}, range->link.label(), range->parentKey.table->label);
        host_.forceRefresh();
        return;
    }
    handle_.ForgetCurrentRecord();
    handle_.RecordBuffer().ClearRecord();
    if (range)
        handle_.RecordBuffer().set(range->link, RangeValue_);
    RunUpdateForm(Request::RequestInsert);
}

void BrowseList::RunUpdateForm(Request request) {
    const bool done = core::Call(core::FormOf(table()), request) == Response::ResponseDone;
    movePage([&] {
        if (done && request == Request::RequestDelete)
            page_.dropHighlighted();
        if (const auto saved = handle_.GetCurrentPosition();
            saved && done && request != Request::RequestDelete)
            page_.GoToRecord(*saved);
        else
            page_.RebuildPage();
        BuildStepTable();
    });
    rereadBelow();
    host_.window().FocusControl(number_);
    host_.RedisplayWindow();
}

// The form may have added, changed or removed the records of the lists below, through lists of its own.
void BrowseList::rereadBelow() {
    for (BrowseList* child : children_) {
        child->readPending_ = true;
        child->rereadBelow();
    }
}

}  // namespace masterview
