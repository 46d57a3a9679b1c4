/*
 * Turns the column notation into a ListFormat, and separately divides a width among columns. The
 * parser goes through the text once from left to right: each reading method removes what it
 * recognises from the front of the remaining text, so the order of the calls is the grammar.
 * Optional parts that are absent consume nothing, and whatever fits nowhere ends in an exception.
 */
#include "platform/ui/list_format.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace ui {
namespace {

// Used when no alignment letter is given. A written "L" differs from it: its indent is 0 unless
// one follows in brackets.
constexpr Justification PlainText{Alignment::Left, 2};

class FormatParser {
public:
    // Keeps only a view, so the text must outlive the parser.
    explicit FormatParser(std::string_view text) : rest_(text) {}

    ListFormat parse() {
        while (!rest_.empty()) {
            if (take('['))
                readGroup();
            else
                readColumn();
        }
        return format_;
    }

private:
    void readGroup() {
        // The group's first column is the next one to be added, so its index is the present count.
        ListGroup group{.firstColumn = columnCount()};
        // A group holds at least one column. If the text ends before "]", the next readColumn()
        // finds no number and throws, which also ends the loop.
        do {
            readColumn();
        } while (!take(']'));
        group.lastColumn = columnCount() - 1;
        // A border after the bracket belongs to the group's last column, as groups have none of
        // their own.
        if (take('|'))
            format_.columns.back().border = true;
        group.header = readBetween('~').value_or("");
        format_.groups.push_back(group);
    }

    void readColumn() {
        ListColumn column{.width = readNumber()};
        column.cells = readJustification().value_or(PlainText);
        readMarks(column);
        column.header = readBetween('~').value_or("");
        // Read now because it follows the header, but settled only below, once the picture has
        // shown whether the cells are numeric.
        const std::optional<Justification> ofHeader = readJustification();
        if (const auto picture = readBetween('@'))
            column.picture = Picture(*picture);
        take('?');  // marks the column that typed letters search, which looks like any other

        // A text has no decimal point to line up, and a header stands over the digits.
        const bool decimal = column.cells.alignment == Alignment::Decimal;
        if (decimal && !column.picture.isNumeric())
            column.cells = PlainText;
        // Over decimals the header is right-aligned without the cells' indent; elsewhere it
        // follows the cells, unless it has an alignment of its own.
        const bool overDigits = decimal && column.picture.isNumeric();
        column.headerJustification =
            ofHeader.value_or(overDigits ? Justification{Alignment::Right} : column.cells);
        format_.columns.push_back(column);
    }

    // Marks may come in any order, and a repeated one changes nothing.
    void readMarks(ListColumn& column) {
        while (true) {
            if (take('|'))
                column.border = true;
            else if (take('M'))
                column.resizable = true;
            else if (take('*'))
                column.coloured = true;
            else if (take('I'))
                column.icon = true;
            else
                return;
        }
    }

    // "R(4)" gives right with an indent of 4 and "R" right with 0. Without a letter nothing is
    // consumed, so the caller can choose a default and read on from the same place.
    std::optional<Justification> readJustification() {
        Justification justification;
        if (take('R'))
            justification.alignment = Alignment::Right;
        else if (take('C'))
            justification.alignment = Alignment::Centre;
        else if (take('D'))
            justification.alignment = Alignment::Decimal;
        else if (!take('L'))
            return std::nullopt;
        if (take('(')) {
            justification.indent = readNumber();
            expect(take(')'));
        }
        return justification;
    }

    int readNumber() {
        int number = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        // Fails on a missing number as well as on one too large for an int.
        expect(error == std::errc());
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return number;
    }

    std::optional<std::string_view> readBetween(char delimiter) {
        if (!take(delimiter))
            return std::nullopt;
        // Without a closing delimiter this takes all that is left, and the check after it then
        // throws. "~~" gives an empty text, which is not the same as no text.
        const std::string_view text = rest_.substr(0, rest_.find(delimiter));
        rest_.remove_prefix(text.size());
        expect(take(delimiter));
        return text;
    }

    bool take(char wanted) {
        const bool found = rest_.starts_with(wanted);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    void expect(bool holds) const {
        if (!holds)
            throw std::invalid_argument("Bad list format before \"" + std::string(rest_) + '"');
    }

    [[nodiscard]] int columnCount() const { return static_cast<int>(format_.columns.size()); }

    std::string_view rest_;
    ListFormat format_;
};

}  // namespace

ListFormat parseListFormat(std::string_view text) {
    return FormatParser(text).parse();
}

std::vector<int> shareWidth(std::span<const WidthClaim> claims, int available) {
    int weights = 0;
    for (const WidthClaim& claim : claims)
        weights += claim.weight;
    // Both figures shrink as columns are settled, so a share is always one of what remains.
    const auto shareOf = [&](const WidthClaim& claim) {
        return weights > 0 ? available * claim.weight / weights : 0;
    };

    constexpr int Open = -1;
    std::vector<int> widths(claims.size(), Open);
    // Example: weights 1, 1, 2 and 100 pixels, the first column needing at least 40. Its share of
    // 25 is too small, so it gets 40; the others divide 60 by weights 1 and 2 into 20 and 40.
    const auto settle = [&](std::size_t column, int width) {
        widths[column] = width;
        available -= width;
        weights -= claims[column].weight;
    };

    // Each column that is raised to its least leaves less for the others, so look again.
    for (bool raised = true; raised;) {
        raised = false;
        for (std::size_t column = 0; column < claims.size(); ++column) {
            if (widths[column] == Open && shareOf(claims[column]) < claims[column].least) {
                settle(column, claims[column].least);
                raised = true;
            }
        }
    }
    // Settling one by one also uses up what the division drops: 10 pixels for three equal weights
    // become 3, 3 and 4.
    for (std::size_t column = 0; column < claims.size(); ++column) {
        if (widths[column] == Open)
            settle(column, shareOf(claims[column]));
    }
    return widths;
}

}  // namespace ui
