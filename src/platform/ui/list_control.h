// A list that holds one page of rows. It never scrolls by itself: keys, wheel and scroll bar raise events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/record.h"
#include "platform/ui/definition.h"

namespace ui {

struct ListCell {
    store::Value value;  // shown through the column's picture
    int places = 0;      // of a decimal value

    friend bool operator==(const ListCell&, const ListCell&) = default;
};

struct ListLine {
    std::vector<ListCell> cells;   // one for each column
    std::optional<Colour> colour;  // of the text in the columns marked "*"

    friend bool operator==(const ListLine&, const ListLine&) = default;
};

// Rows count from 1; 0 means none.
class ListControl {
public:
    virtual void setRows(std::vector<ListLine> rows) = 0;

    // An icon resource such as "~new.ico", shown on every row in the columns marked "I".
    virtual void setIcon(const std::string& name) = 0;

    // The whole rows that fit, at least 1. Right on a hidden tab too, and as soon as the control is placed.
    [[nodiscard]] virtual int VisibleRows() const = 0;

    // A click chooses its row before it raises SelectionChangedEvent.
    [[nodiscard]] virtual int ChosenRow() const = 0;
    virtual void setChosenRow(int row) = 0;

    // From 0 to 100, whatever the page holds.
    [[nodiscard]] virtual int ScrollThumbPos() const = 0;
    virtual void setScrollThumbPos(int position) = 0;

    // Has no effect on a list defined without a vertical scroll bar.
    virtual void setHasScrollBar(bool shown) = 0;

protected:
    ~ListControl() = default;
};

}  // namespace ui
