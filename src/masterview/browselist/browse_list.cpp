// BrowseList: setting up, refreshing and showing the page.
#include "masterview/browselist/browse_list.h"

#include <algorithm>
#include <cassert>

#include "platform/ui/list_format.h"
#include "windows/controls.h"

namespace masterview {

using enum ui::EventKind;

namespace {

constexpr ui::Colour ActiveColour{0, 128, 0};
constexpr ui::Colour InactiveColour{255, 0, 0};

// The first column that shows a text field as it stands, not through a date's or a number's picture.
std::optional<std::size_t> textColumn(const ListDeclaration& list, const ui::ControlDefinition& control) {
    // Declared columns and the control's format columns are paired by position, so the search ends
    // with the shorter of the two.
    const ui::ListFormat format = ui::parseListFormat(control.format);
    for (std::size_t column = 0; column < list.columns.size() && column < format.columns.size(); ++column) {
        if (list.columns[column].isText() && format.columns[column].picture.isText())
            return column;
    }
    return std::nullopt;
}

ui::ListLine RecordToRow(const ListDeclaration& list, const ListRow& row,
                         std::optional<std::size_t> damagedMark) {
    const store::Record& record = row.record;
    ui::ListLine line;
    for (const store::Field column : list.columns)
        line.cells.push_back({record[column], column->places});
    // A damaged row says so before what it holds cut, whichever of its values was damaged.
    if (row.RowPosition.damaged() && damagedMark) {
        const store::Field marked = list.columns[*damagedMark];
        line.cells[*damagedMark].value = std::string(DamagedRowMark) + record.text(marked);
    }
    // Only the value 1 counts as active; 0 or 2 gives the inactive colour.
    if (list.colouredBy)
        line.colour = record.number(*list.colouredBy) == 1 ? ActiveColour : InactiveColour;
    return line;
}

}  // namespace

// The initialisers rely on the order of the members: table() reads declaration_, control_ and
// damagedMark_ need number_, and page_ takes handle_. The declaration, host and parent are held by
// reference or pointer, so they must outlive the list, which in turn must keep its address once
// its parent has noted it.
BrowseList::BrowseList(const ListDeclaration& declaration, core::Procedure& host, BrowseList* parent)
    : declaration_(declaration),
      host_(host),
      parent_(parent),
      handle_(core::Handle(table())),
      number_(host.window().find(table().label)),
      control_(host.window().list(number_)),
      damagedMark_(textColumn(declaration, host.window().definition(number_))),
      page_(handle_) {
    assert(damagedMark_ && "a list shows a text column, which says when its record is damaged");
    if (parent_)
        parent_->children_.push_back(this);
    ui::Window& window = host.window();
    if (!declaration.icon.empty())
        control_.setIcon(declaration.icon);
    window.addHotKey(number_, ui::KeyCode::DoubleClick);
    if (edits()) {
        insertButton_ = window.find(windows::listButtonName(table(), "Insert"));
        changeButton_ = window.find(windows::listButtonName(table(), "Change"));
        deleteButton_ = window.find(windows::listButtonName(table(), "Delete"));
        for (const ui::KeyCode key : {ui::KeyCode::Insert, ui::KeyCode::Delete, ui::KeyCode::CtrlEnter})
            window.addHotKey(number_, key);
    }
    // The Select button is looked up even when the procedure was not called to select; it is then
    // hidden and disabled.
    if (declaration.buttons != Buttons::Edit) {
        selectButton_ = window.find("Select");
        window.setHidden(selectButton_, !selects());
        window.setDisabled(selectButton_, !selects());
        if (selects())
            window.setDefaultButton(selectButton_);
    }
}

void BrowseList::handle(const ui::Event& event) {
    // A button's event carries the button's number, so it must be handled before events of other
    // controls are dropped. TheWindow is left out because buttons that the list lacks hold that
    // value and would match.
    if (event.kind == ControlActivatedEvent && event.control != ui::TheWindow)
        handleButton(event.control);
    if (event.control != number_)
        return;
    switch (event.kind) {
    case SelectionChangedEvent:
        HandleSelection(event);
        break;
    case LineBackEvent:
    case LineForwardEvent:
    case PageBackEvent:
    case PageForwardEvent:
    case ListStartEvent:
    case ListEndEvent:
        HandleScroll(event.kind);
        break;
    case ThumbReleasedEvent:
        HandleThumbDrag();
        break;
    case HotKeyEvent:
        HandleListKey(event);
        break;
    default:
        break;
    }
}

void BrowseList::RefreshList(bool forced) {
    // Before the first refresh there is no previous sort, so the comparison below differs and that
    // refresh reads even when not forced.
    const std::optional<std::size_t> PreviousSort = std::exchange(ActiveSort_, chosenSort());
    const store::Value shownRange = RangeValue_;  // the parent whose children the page holds
    bool RangeChanged = false;
    if (const auto& range = declaration_.range) {
        // The parent's highlighted record is in its table's buffer, so a parent list must be
        // refreshed before its children. A range that does not limit the rows takes the new value
        // without a read.
        const store::Value& parentKey = core::RecordBuffer(*range->parentKey.table)[range->parentKey];
        RangeChanged = range->limitsRows && parentKey != RangeValue_;
        RangeValue_ = parentKey;
    }

    if (forced || RangeChanged || ActiveSort_ != PreviousSort || readPending_) {
        page_.select({order().key, limitingLink(), RangeValue_});
        page_.setVisibleRows(control_.VisibleRows());
        const bool read = readPage([&] {
            // This case comes first because FetchSelected would overwrite the buffer from which
            // goToBuffer takes its position.
            if (!PreviousSort && selects()) {
                goToBuffer();  // at the value that the caller looks for
            } else if (RangeChanged || page_.empty()) {
                page_.ScrollToEnd(Direction::ReadBackward);
            } else {
                // Reading the record again puts its present key values in the buffer, so the page
                // follows it to its place in a new order or after another station has changed its
                // key.
                FetchSelected();
                // A damaged record's key values may be cut, and so lie elsewhere in the order.
                if (const store::Position& shown = page_.highlighted().RowPosition; shown.damaged())
                    page_.GoToRecord(shown);
                else
                    goToBuffer();
            }
            BuildStepTable();
        });
        readPending_ = !read;
        if (read) {
            showPage();
        } else if (RangeChanged) {
            // The page still holds the children of the parent before, which is highlighted again; when its
            // list no longer shows it, this list shows nothing until it can read.
            if (parent_ && parent_->highlightAgain(declaration_.range->parentKey, shownRange)) {
                // The range value goes back to the one that the rows on the page belong to, so the
                // next refresh compares against what is really shown.
                RangeValue_ = shownRange;
            } else {
                page_.restore({});
                showPage();
            }
        }
    }
    // This happens even when nothing was read, since child lists refreshed after this one take
    // their range value from the buffer.
    if (!page_.empty())
        RowToRecord();
    control_.setScrollThumbPos(ThumbPosition_);
}

std::size_t BrowseList::chosenSort() const {
    if (declaration_.orders.size() == 1)
        return 0;
    const ui::Window& window = host_.window();
    // Tabs count from 1 and orders from 0, so the third tab gives index 2. The tabs must therefore
    // stand in the sequence of the declared orders.
    return static_cast<std::size_t>(window.GetCurrentChoice(window.find(windows::SheetName)) - 1);
}

std::optional<store::Field> BrowseList::limitingLink() const {
    const auto& range = declaration_.range;
    return range && range->limitsRows ? std::optional(range->link) : std::nullopt;
}

// Positions at the key values in the record buffer; in record order, at the current record.
void BrowseList::goToBuffer() {
    if (order().key)
        page_.GoToRecord(handle_.RecordBuffer());
    else if (const auto current = handle_.GetCurrentPosition())
        page_.GoToRecord(*current);
    else
        page_.ScrollToEnd(Direction::ReadBackward);
}

void BrowseList::FetchSelected() {
    // The outcome of an earlier fetch is dropped first, so that on an empty page the button
    // handlers do not judge by a record that is no longer shown.
    fetched_ = {};
    if (page_.empty())
        return;
    page_.highlight(control_.ChosenRow());
    RowToRecord();  // stands in for a record that has gone
    handle_.WatchNextRead();
    fetched_ = handle_.RereadAtPosition(page_.highlighted().RowPosition);
}

void BrowseList::BuildStepTable() {
    const std::optional<store::Key> key = order().key;
    if (!declaration_.stepped || !key || page_.empty()) {
        steps_.reset();
        return;
    }
    // Each readEnd opens the view anew and moves it away from the page. That does no harm to later
    // moves, because ReadRows goes back to the page's edge row before it reads on.
    const auto first = page_.readEnd(Direction::ReadBackward);
    const auto last = page_.readEnd(Direction::ReadForward);
    // Leaving here keeps the old steps, which belong to the page that readPage is about to put
    // back.
    if (page_.busy())
        return;
    steps_.reset();
    if (first && last)
        steps_.emplace(*key, limitingLink(), *first, *last);
}

// Hands a page that has changed to the control, and its highlighted row to the record buffer.
void BrowseList::showPage() {
    std::vector<ui::ListLine> lines;
    lines.reserve(page_.rows().size());
    for (const ListRow& row : page_.rows())
        lines.push_back(RecordToRow(declaration_, row, damagedMark_));
    control_.setRows(std::move(lines));
    control_.setChosenRow(page_.SelectedRow());
    control_.setHasScrollBar(page_.full());
    if (edits()) {
        host_.window().setDisabled(changeButton_, page_.empty());
        host_.window().setDisabled(deleteButton_, page_.empty());
    }
    // An empty list has to clear the buffer, or its child lists would go on showing the children
    // of the last record it held.
    if (page_.empty())
        handle_.RecordBuffer().ClearRecord();
    else
        RowToRecord();
    PostSelectionOnce();
}

void BrowseList::RowToRecord() {
    handle_.RecordBuffer() = page_.highlighted().record;
}

// A child calls this on its parent when it could not read the new parent's records, so that both
// lists stand at the same parent again. The answer is false when the parent's page no longer holds
// that key.
bool BrowseList::highlightAgain(store::Field key, const store::Value& value) {
    const auto row =
        std::ranges::find_if(page_.rows(), [&](const ListRow& shown) { return shown.record[key] == value; });
    if (row == page_.rows().end())
        return false;
    // Rows count from 1, so a match at index 0 is row 1.
    page_.highlight(static_cast<int>(row - page_.rows().begin()) + 1);
    control_.setChosenRow(page_.SelectedRow());
    RowToRecord();
    if (steps_ && page_.full()) {
        ThumbPosition_ = steps_->thumbOf(page_.highlighted().record);
        control_.setScrollThumbPos(ThumbPosition_);
    }
    return true;
}

void BrowseList::PostSelectionOnce() {
    // The flag stays set until HandleSelection clears it, so several changes of the page before
    // then leave one event in the queue.
    if (!std::exchange(SelectionPosted_, true))
        host_.window().PostEvent({SelectionChangedEvent, number_});
}

void BrowseList::movePage(const std::function<void()>& move) {
    {
        // The inner block ends the lock before the control is filled and before reportFailure can
        // show a warning, so other stations do not wait while the user reads it.
        const store::ReadLock lock(core::DataFiles());
        page_.setVisibleRows(control_.VisibleRows());
        readPending_ = !readPage(move);
    }
    if (!readPending_)
        showPage();
    reportFailure();
}

// Runs page operations. A read that met another station's long write leaves the page as it was.
bool BrowseList::readPage(const std::function<void()>& operations) {
    // This state is what restore() needs if the operations find the files busy. A read that fails
    // for another reason is not undone: the answer is still true, and reportFailure deals with the
    // failure.
    Page::Shown before = page_.start();
    operations();
    if (!page_.busy())
        return true;
    page_.restore(std::move(before));
    return false;
}

void BrowseList::reportFailure() {
    for (const ReadFailure& failure : page_.takeFailures())
        core::ShowWarning(failure.warning, failure.error, table().label);
    // A view that could not be opened only gives a warning; a failed read also closes the window,
    // after its warnings have been shown.
    if (page_.readFailed())
        host_.LeaveProcedure();
}

}  // namespace masterview
