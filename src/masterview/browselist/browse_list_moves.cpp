// BrowseList: selecting, scrolling and locating.
#include "masterview/browselist/browse_list.h"
#include "platform/store/text.h"

namespace masterview {

using enum ui::EventKind;
using enum Direction;

namespace {

// A number is compared by the first digit of its whole part: 1234 with a unit of 100 becomes 12
// and matches 1. Any negative number matches only the minus sign. Letters match in either case.
bool beginsWith(const store::Record& record, store::Field field, std::string_view character) {
    std::string text;
    if (field.isText())
        text = record.text(field);
    else
        text = record.number(field) < 0 ? "-" : std::to_string(record.number(field) / store::unitOf(field));
    // Without the first test an empty character would match a record whose text is empty.
    return !character.empty() &&
           store::upperCase(store::firstCharacters(text, 1)) == store::upperCase(character);
}

// The lowest key that has `character` in `locator` and agrees with `record` before it.
store::Record keyFor(store::Record record, store::Key key, store::Field locator,
                     const std::string& character) {
    bool afterLocator = false;
    for (const store::KeyComponent& component : key.components()) {
        if (afterLocator)
            record.clear(component.field);
        // The flag is set after the test above, so the locator itself is not cleared. With key
        // fields A, B and C and locator B, A is kept, B is set below and C is cleared.
        afterLocator = afterLocator || component.field == locator;
    }
    // With a unit of 100 the digit 5 becomes 500; on a number field a character that is not a
    // digit stands for 0.
    const bool isDigit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
    if (locator.isText())
        record.set(locator, character);
    else
        record.set(locator, isDigit ? (character[0] - '0') * store::unitOf(locator) : 0);
    return record;
}

}  // namespace

void BrowseList::HandleSelection(const ui::Event& event) {
    if (event.key == ui::KeyCode::RightClick) {
        showPopupMenu();
        return;
    }
    // Cleared before the test for an empty page, or an empty list could never post a selection
    // again.
    SelectionPosted_ = false;
    if (page_.empty())
        return;
    page_.highlight(control_.ChosenRow());
    // The position is only noted here; RefreshList hands it to the control.
    if (steps_ && page_.full())
        ThumbPosition_ = steps_->thumbOf(page_.highlighted().record);
    host_.RedisplayWindow();
}

void BrowseList::HandleScroll(ui::EventKind scroll) {
    if (page_.empty())
        return;
    const Direction direction = scroll == LineBackEvent || scroll == PageBackEvent || scroll == ListStartEvent
                                    ? ReadBackward
                                    : ReadForward;
    // This counts the rows that the move could not read. ScrollByLine answers nothing when it only
    // moves the highlight within the page, and the thumb then stays where it is.
    std::optional<int> missing = 0;
    movePage([&] {
        if (scroll == LineBackEvent || scroll == LineForwardEvent)
            missing = page_.ScrollByLine(direction);
        else if (scroll == PageBackEvent || scroll == PageForwardEvent)
            missing = page_.ScrollByPage(direction);
        else
            page_.ScrollToEnd(direction);
    });

    // Without steps the thumb only tells whether the last read ran into an end of the data.
    if (steps_ || !missing)
        return;
    // With 10 visible rows, paging forward over the last 4 records leaves 6 missing and puts the
    // thumb at the bottom; 10 more records leave 0 missing and put it in the middle.
    if (!page_.full())
        ThumbPosition_ = ThumbTop;
    else if (*missing > 0)
        ThumbPosition_ = direction == ReadForward ? ThumbBottom : ThumbTop;
    else
        ThumbPosition_ = ThumbMiddle;
}

void BrowseList::HandleThumbDrag() {
    const int thumb = control_.ScrollThumbPos();
    // Both ends can be reached without steps, but a thumb between them stands for a key value only
    // when there are steps; otherwise nothing moves.
    if (thumb <= ThumbTop + 1)
        HandleScroll(ListStartEvent);
    else if (thumb == ThumbBottom)
        HandleScroll(ListEndEvent);
    else if (steps_ && !page_.empty())
        movePage([&] { page_.GoToRecord(steps_->atThumb(thumb, page_.highlighted().record)); });
}

void BrowseList::HandleListKey(const ui::Event& event) {
    // Insert comes before the test for an empty page, because a list without rows can still take a
    // new record.
    if (event.key == ui::KeyCode::Insert)
        press(insertButton_);
    if (page_.empty())
        return;
    switch (event.key) {
    case ui::KeyCode::DoubleClick:
        // A list that neither selects nor edits has TheWindow as its change button, and handle()
        // ignores that press.
        press(selects() ? selectButton_ : changeButton_);
        break;
    case ui::KeyCode::CtrlEnter:
        press(changeButton_);
        break;
    case ui::KeyCode::Delete:
        press(deleteButton_);
        break;
    case ui::KeyCode::Character:
        if (const auto locator = order().locator; locator && event.character != " ")
            movePage([&] { locate(*locator, event.character); });
        break;
    default:
        break;
    }
}

// Steps down through the rows that begin with the character, and from any other row jumps to the first.
void BrowseList::locate(store::Field locator, const std::string& character) {
    const auto matches = [&] { return beginsWith(page_.highlighted().record, locator, character); };
    // With Adams, Allen and Baker, typing A on Adams moves to Allen, and again to Baker, which
    // does not match, so the jump below returns to Adams. If the last match ends the data, the
    // highlight stays there.
    if (matches())
        page_.ScrollByLine(ReadForward);
    // A read that met another station's long write leaves no rows, which the move puts back.
    if (page_.busy())
        return;
    if (const auto key = order().key; key && !matches())
        page_.GoToRecord(keyFor(page_.highlighted().record, *key, locator, character));
}

}  // namespace masterview
