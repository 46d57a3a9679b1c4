// The notation in which a list's columns are declared, and how the columns share the list's width.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/picture.h"

namespace ui {

enum class Alignment { Left, Right, Centre, Decimal };

struct Justification {
    Alignment alignment = Alignment::Left;
    int indent = 0;  // in dialog units; for Decimal, from the right edge to the point

    friend bool operator==(const Justification&, const Justification&) = default;
};

struct ListColumn {
    int width = 0;  // in dialog units
    Justification cells;
    bool border = false;
    bool resizable = false;
    bool coloured = false;
    bool icon = false;
    std::string header;
    Justification headerJustification;
    Picture picture{"s255"};
};

// Neighbouring columns under a common header.
struct ListGroup {
    int firstColumn = 0;
    int lastColumn = 0;
    std::string header;
};

struct ListFormat {
    std::vector<ListColumn> columns;
    std::vector<ListGroup> groups;
};

// A column is written as in "80L(2)|M*I~Header~C(0)@s40@": its width, its alignment and indent, its marks
// ("|" right border, "M" resizable, "*" coloured, "I" icon), its header with an alignment of its own, and
// its picture. "[" columns "]~Header~" is a group. Throws std::invalid_argument for anything else.
[[nodiscard]] ListFormat parseListFormat(std::string_view text);

struct WidthClaim {
    int weight = 0;
    int least = 0;
};

// Widths in proportion to the weights that fill `available`. None falls below its least, even when
// they then add up to more.
[[nodiscard]] std::vector<int> shareWidth(std::span<const WidthClaim> claims, int available);

}  // namespace ui
