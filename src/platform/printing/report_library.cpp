/*
 * Turns one report of a library's text into the Report that is composed later. The file is read
 * under a limit of length, the outline reader picks the report by its name, and a builder
 * translates its statements, checking the names of tables, keys and fields against the given
 * tables. Sections nest as their statements do, and each cell is cut into plain text and
 * placeholders. What does not fit is refused through the statement's reject, and the code after
 * such a call relies on it not returning.
 */
#include "platform/printing/report_library.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "platform/printing/outline.h"
#include "platform/printing/report_error.h"
#include "platform/store/text.h"
#include "platform/ui/ordinary_file.h"

namespace printing {
namespace {

// None for a keyword that is not a style, by which sectionOf tells lines from its other
// statements.
std::optional<LineStyle> styleNamed(std::string_view keyword) {
    static const std::map<std::string_view, LineStyle> styles{
        {"heading", LineStyle::Heading}, {"subheading", LineStyle::Subheading}, {"entry", LineStyle::Entry},
        {"row", LineStyle::Row},         {"remark", LineStyle::Remark},         {"detail", LineStyle::Detail},
    };
    const auto found = styles.find(keyword);
    return found == styles.end() ? std::nullopt : std::optional(found->second);
}

bool isSection(const Statement& statement) {
    return statement.keyword == "each" || statement.keyword == "group";
}

// The table's blob is refused like an unknown name, since it cannot stand in a line.
store::Field fieldOf(const store::Table& table, const std::string& name, const Statement& at) {
    const std::optional<store::Field> field = table.findField(name);
    if (!field || field == table.blob())
        at.reject(std::string(table.label) + " has no printable field " + name);
    return *field;
}

// `name` is "Table.FIELD".
store::Field totalledField(const Section& section, const std::string& name, const Statement& at) {
    // The caller has made sure of the dot. For "Orders.AMOUNT" it is at 6, which leaves the label
    // "Orders" and the field "AMOUNT". Only the sections directly within this one are searched,
    // not those deeper down, and a text field is passed over, since it has no total.
    const std::size_t dot = name.find('.');
    for (const Section& inner : section.sections) {
        if (inner.table().label != name.substr(0, dot))
            continue;
        if (const store::Field field = fieldOf(inner.table(), name.substr(dot + 1), at); !field.isText())
            return field;
    }
    at.reject(name + " is not a number of a section within this one");
}

Placeholder placeholderOf(const std::string& text, const Section& section, const Statement& at) {
    std::string name;
    std::string picture;
    // The name and the picture are parted by blanks, so neither can hold one. Without a second
    // word the picture stays empty and the placeholder has none.
    std::istringstream(text) >> name >> picture;
    // A dot marks a total from an inner section; a plain name is a field of this section's own
    // table.
    const bool isTotal = name.find('.') != std::string::npos;
    Placeholder placeholder{isTotal ? totalledField(section, name, at) : fieldOf(section.table(), name, at)};
    try {
        if (!picture.empty())
            placeholder.picture.emplace(picture);
    } catch (const std::invalid_argument&) {
        at.reject("there is no picture " + picture);
    }
    return placeholder;
}

// Texts and placeholders alternate, beginning and ending with a text that may be empty. "No.
// {NUMBER}, {NAME}" becomes "No. ", NUMBER, ", ", NAME and an empty text. A cell without braces is
// a single text.
CellDefinition cellOf(const std::string& text, const Section& section, const Statement& at) {
    CellDefinition cell;
    std::size_t done = 0;
    for (std::size_t open; (open = text.find('{', done)) != std::string::npos;) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            at.reject("a closing brace is missing");
        cell.emplace_back(text.substr(done, open - done));
        cell.emplace_back(placeholderOf(text.substr(open + 1, close - open - 1), section, at));
        done = close + 1;
    }
    cell.emplace_back(text.substr(done));
    return cell;
}

Column columnOf(const Statement& statement) {
    Column column{.heading = statement.argument(0), .share = 0};
    const std::string& share = statement.argument(1);
    // from_chars leaves the share untouched when the text is not a number, so it stays 0 and is
    // refused below along with negative widths.
    std::from_chars(share.data(), share.data() + share.size(), column.share);
    if (column.share <= 0)
        statement.reject("a column's width is a number above 0");
    // When a column has no word after its width, the last argument is the width itself, which has
    // just passed as a number and so cannot be "right".
    column.rightAligned = statement.arguments.back() == "right";
    return column;
}

std::string libraryText(const std::filesystem::path& library) {
    const auto read = ui::ReadOrdinaryFile(library, LongestLibrary);
    if (const auto* bytes = std::get_if<QByteArray>(&read))
        return bytes->toStdString();
    const ui::FileRefusal refusal = std::get<ui::FileRefusal>(read);
    // The shift turns bytes into megabytes: 2097152 >> 20 is 2.
    const std::string why =
        refusal == ui::FileRefusal::NotOrdinary  ? " is not an ordinary file."
        : refusal == ui::FileRefusal::Unreadable ? " cannot be read."
        : refusal == ui::FileRefusal::TooLong
            ? " is longer than " + std::to_string(LongestLibrary >> 20) + " MB, more than any report needs."
            : " is missing or cannot be read.";
    throw ReportError("The report library " + library.string() + why);
}

// Builds a single report: build may be called only on a temporary or moved builder, because it
// moves the finished report out.
class ReportBuilder {
public:
    explicit ReportBuilder(Tables tables) : tables_(tables) {}

    Report build(const Statement& definition) && {
        report_.title = definition.argument(1);
        // Statements are taken in the order of the library, and lineOf counts the columns read so
        // far. The columns therefore have to stand before the sections whose lines fill them.
        for (const Statement& statement : definition.body) {
            if (statement.keyword == "column")
                report_.columns.push_back(columnOf(statement));
            else if (isSection(statement))
                report_.sections.push_back(sectionOf(statement, nullptr));
            else
                statement.reject(statement.keyword + " does not belong here");
        }
        if (report_.columns.empty())
            definition.reject("the report has no columns");
        return std::move(report_);
    }

private:
    // The key found here also settles the section's table, which Section::table reads from it.
    [[nodiscard]] store::Key orderOf(const Statement& definition) const {
        const auto table = std::ranges::find(tables_, definition.argument(0), &store::Table::label);
        if (table == tables_.end())
            definition.reject("there is no table " + definition.argument(0));
        const std::optional<store::Key> key = (*table)->findKey(definition.argument(1));
        if (!key)
            definition.reject(definition.argument(0) + " has no key " + definition.argument(1));
        return *key;
    }

    // Calls itself for the sections within. `outer` only tells whether there is an enclosing
    // section: then the third argument names the field of this section's own table that links to
    // it, while a section at the top has no link.
    [[nodiscard]] Section sectionOf(const Statement& definition, const Section* outer) const {
        Section section{.order = orderOf(definition), .onlyAsGroup = definition.keyword == "group"};
        if (outer)
            section.link = fieldOf(section.table(), definition.argument(2), definition);

        // Sections first, since a line may show their totals.
        for (const Statement& statement : definition.body) {
            if (isSection(statement))
                section.sections.push_back(sectionOf(statement, &section));
        }
        // The second pass meets the inner sections again and skips them, since the first has built
        // them. Here a keyword that fits nothing is refused.
        for (const Statement& statement : definition.body) {
            if (const std::optional<LineStyle> style = styleNamed(statement.keyword))
                section.lines.push_back(lineOf(statement, *style, section));
            else if (statement.keyword == "missing")
                section.missingText = statement.argument(0);
            else if (!isSection(statement))
                statement.reject(statement.keyword + " does not belong here");
        }
        if (section.lines.empty())
            definition.reject("the section has no lines");
        return section;
    }

    [[nodiscard]] LineDefinition lineOf(const Statement& statement, LineStyle style,
                                        const Section& section) const {
        // Fewer cells than columns are allowed: with three columns, a line of two cells passes and
        // one of four is refused.
        if (statement.arguments.size() > report_.columns.size())
            statement.reject("the line has more cells than there are columns");
        LineDefinition line{style};
        for (const std::string& text : statement.arguments)
            line.cells.push_back(cellOf(text, section, statement));
        return line;
    }

    Tables tables_;
    Report report_;
};

}  // namespace

Report loadReport(const std::filesystem::path& library, std::string_view name, Tables tables) {
    const std::optional<Statement> report =
        readOutline(libraryText(library), [&](const Statement& statement) {
            // Answers whether this is the wanted report, and refuses any other kind of statement
            // that it is shown.
            if (statement.keyword != "report")
                statement.reject("a report or a layout is expected");
            return store::equalIgnoringCase(statement.argument(0), name);
        });
    if (!report)
        throw ReportError("The report library " + library.string() + " has no report named " +
                          std::string(name) + ".");
    // Only the report that was found is built, so a wrong table or field in another report of the
    // library does not stop this one.
    return ReportBuilder(tables).build(*report);
}

}  // namespace printing
