#include "platform/printing/outline.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

#include "platform/printing/report_error.h"

namespace printing {
namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
// How deep a statement's lines may stand, and how much its layouts may fill in to, so that a library
// written to grow without end is refused at the line where it goes too far.
constexpr std::size_t DeepestLine = 100;
constexpr std::size_t LargestFilling = std::size_t{1} << 20;

Statement statementOf(std::string_view line, int lineNumber) {
    Statement statement{.lineNumber = lineNumber};
    std::istringstream words{std::string(line)};
    words >> statement.keyword;
    while (!(words >> std::ws).eof()) {
        if (!(words >> std::quoted(statement.arguments.emplace_back())))
            statement.reject("a closing quote is missing");
    }
    return statement;
}

// A line as it stands in the library, read again each time it is needed so that a library of many short
// lines takes a few times its length in memory. The lines under it follow it, up to `end`.
struct Line {
    std::uint32_t begin;       // in the text
    std::uint32_t lineNumber;  // counting comments and blank lines
    std::uint32_t level;       // 0 at the left
    std::uint32_t end;
};

// The lines in a row rather than in a tree, so that however deep the text nests, nothing that reads it
// goes as deep.
struct Library {
    explicit Library(std::string libraryText) : text(std::move(libraryText)) {
        // Editors elsewhere may begin UTF-8 with a byte-order mark.
        if (text.starts_with(ByteOrderMark))
            text.erase(0, std::size(ByteOrderMark) - 1);
        if (text.size() >= std::numeric_limits<std::uint32_t>::max())
            throw ReportError("The report library is too long.");
        struct Level {
            std::size_t indent;
            std::size_t line;
        };
        std::vector<Level> enclosing;
        const auto close = [&] {
            lines[enclosing.back().line].end = static_cast<std::uint32_t>(lines.size());
            enclosing.pop_back();
        };
        std::uint32_t lineNumber = 0;
        for (std::size_t begin = 0; begin < text.size();) {
            const std::string_view line = lineFrom(begin);
            const std::size_t start = std::exchange(begin, begin + line.size() + 1);
            ++lineNumber;
            const std::size_t indent = line.find_first_not_of(" \t\r");
            if (indent == std::string::npos || line[indent] == '#')
                continue;
            while (!enclosing.empty() && enclosing.back().indent >= indent)
                close();
            enclosing.push_back({indent, lines.size()});
            lines.push_back({static_cast<std::uint32_t>(start), lineNumber,
                             static_cast<std::uint32_t>(enclosing.size() - 1), 0});
            // Every line is read once here, so that a mistake in any of them refuses every report.
            const Statement statement = statementOf(line, static_cast<int>(lineNumber));
            if (lines.back().level == 0 && statement.keyword == "layout")
                layouts[statement.argument(0)].push_back(lines.size() - 1);
        }
        while (!enclosing.empty())
            close();
    }

    // The line of the text that begins at `begin`, without its end.
    [[nodiscard]] std::string_view lineFrom(std::size_t begin) const {
        return std::string_view(text).substr(begin, std::min(text.find('\n', begin), text.size()) - begin);
    }

    // With an empty body.
    [[nodiscard]] Statement statement(std::size_t line) const {
        return statementOf(lineFrom(lines[line].begin), static_cast<int>(lines[line].lineNumber));
    }

    // A layout sees only those above it, so none can use itself.
    [[nodiscard]] std::optional<std::size_t> layoutAbove(const std::string& name, std::size_t line) const {
        const auto found = layouts.find(name);
        if (found == layouts.end())
            return std::nullopt;
        const auto above = std::ranges::lower_bound(found->second, line);
        if (above == found->second.begin())
            return std::nullopt;
        return *std::prev(above);
    }

    std::string text;
    std::vector<Line> lines;
    std::map<std::string, std::vector<std::size_t>> layouts;  // by name, the lines that begin them
};

// "<WORD>" and its value, with what finds the one in a text in time that grows with the text alone.
class Setting {
public:
    Setting(const std::string& word, std::string value)
        : blank_('<' + word + '>'), value_(std::move(value)), fallback_(blank_.size(), 0) {
        // Knuth, Morris and Pratt: how much of the blank still matches where a letter does not.
        for (std::size_t at = 1, matched = 0; at < blank_.size(); ++at) {
            while (matched > 0 && blank_[at] != blank_[matched])
                matched = fallback_[matched - 1];
            if (blank_[at] == blank_[matched])
                ++matched;
            fallback_[at] = static_cast<std::uint32_t>(matched);
        }
    }

    [[nodiscard]] std::size_t size() const { return blank_.size() + value_.size(); }
    [[nodiscard]] const std::string& value() const { return value_; }

    // Where the blanks that do not overlap each other begin.
    [[nodiscard]] std::vector<std::size_t> blanksIn(const std::string& text) const {
        std::vector<std::size_t> blanks;
        for (std::size_t at = 0, matched = 0; at < text.size(); ++at) {
            while (matched > 0 && text[at] != blank_[matched])
                matched = fallback_[matched - 1];
            if (text[at] != blank_[matched])
                continue;
            ++matched;
            if (matched == blank_.size()) {
                blanks.push_back(at + 1 - blank_.size());
                matched = 0;
            }
        }
        return blanks;
    }

    [[nodiscard]] std::size_t blankSize() const { return blank_.size(); }

private:
    std::string blank_;
    std::string value_;
    std::vector<std::uint32_t> fallback_;
};

// Copies a statement line by line, and in place of each "use" the lines of its layout with the settings
// filled in: first those of the use that brought a line in, then those of the uses around it.
class Filling {
public:
    Filling(const Library& library, std::size_t head) : library_(library) {
        result_ = library.statement(head);
        copies_.push_back({.next = head + 1, .end = library.lines[head].end, .shift = 0, .scope = head});
    }

    Statement result() && {
        std::vector<Statement*> enclosing{&result_};
        while (!copies_.empty()) {
            Copy& copy = copies_.back();
            if (copy.next == copy.end) {
                copies_.pop_back();
                continue;
            }
            const std::size_t index = copy.next;
            const Line& line = library_.lines[index];
            const std::size_t level = line.level + copy.shift;
            Statement statement = library_.statement(index);
            if (level > DeepestLine)
                statement.reject("the line stands more than " + std::to_string(DeepestLine) + " levels deep");
            if (statement.keyword == "use") {
                copy.next = line.end;
                use(statement, index, level, copy.scope);
                continue;
            }
            ++copy.next;
            enclosing.resize(level);
            enclosing.push_back(&enclosing.back()->body.emplace_back(filledIn(std::move(statement))));
        }
        return std::move(result_);
    }

private:
    struct Copy {
        std::size_t next;
        std::size_t end;
        std::size_t shift;  // from a line's level in the library to its level in the result
        std::size_t scope;  // the line that begins the report or layout, which sees the layouts above it
        std::size_t use = 0;
        std::vector<Setting> settings;
    };

    void use(const Statement& use, std::size_t index, std::size_t level, std::size_t scope) {
        const std::optional<std::size_t> layout = library_.layoutAbove(use.argument(0), scope);
        if (!layout)
            use.reject("no layout above is named " + use.argument(0));
        Copy& copy = copies_.emplace_back(Copy{.next = *layout + 1,
                                               .end = library_.lines[*layout].end,
                                               .shift = level - 1,
                                               .scope = *layout,
                                               .use = index});
        spend(sizeof(Copy));
        for (std::size_t at = index + 1; at < library_.lines[index].end; at = library_.lines[at].end) {
            const Statement setting = library_.statement(at);
            spend(1 + copy.settings.emplace_back(setting.keyword, setting.argument(0)).size());
        }
    }

    // Each statement, argument and setting looked for in an argument counts against the limit, however
    // little it holds, so that the work stays within it and does not grow with arguments times settings.
    // An argument without a "<" has no blank to fill in.
    [[nodiscard]] Statement filledIn(Statement statement) {
        if (copies_.size() == 1)
            return statement;
        spend(sizeof(Statement) + copies_.size());
        for (std::string& argument : statement.arguments) {
            spend(1 + argument.size());
            for (std::size_t copy = copies_.size() - 1; copy > 0 && hasBlank(argument); --copy) {
                spend(1);
                for (const Setting& setting : copies_[copy].settings) {
                    if (!hasBlank(argument))
                        break;
                    substitute(argument, setting);
                }
            }
        }
        return statement;
    }

    static bool hasBlank(const std::string& text) { return text.find('<') != std::string::npos; }

    void substitute(std::string& text, const Setting& setting) {
        spend(1 + text.size());
        const std::vector<std::size_t> blanks = setting.blanksIn(text);
        spend(blanks.size() * setting.value().size());
        if (blanks.empty())
            return;
        std::string filled;
        std::size_t done = 0;
        for (const std::size_t at : blanks) {
            filled.append(text, done, at - done).append(setting.value());
            done = at + setting.blankSize();
        }
        text = std::move(filled.append(text, done));
    }

    // Every layout that the statement uses counts against one limit, reported at the statement's use.
    void spend(std::size_t units) {
        spent_ += units;
        if (spent_ > LargestFilling)
            library_.statement(copies_[1].use)
                .reject("the layouts used here fill in to more than " + std::to_string(LargestFilling >> 20) +
                        " MB");
    }

    const Library& library_;
    Statement result_;
    std::vector<Copy> copies_;
    std::size_t spent_ = 0;
};

}  // namespace

void Statement::reject(const std::string& reason) const {
    throw ReportError("The report library has a mistake in line " + std::to_string(lineNumber) + ": " +
                      reason + ".");
}

const std::string& Statement::argument(std::size_t index) const {
    if (index >= arguments.size())
        reject(keyword + " is incomplete");
    return arguments[index];
}

std::optional<Statement> readOutline(std::string text, const std::function<bool(const Statement&)>& wanted) {
    const Library library(std::move(text));
    for (std::size_t head = 0; head < library.lines.size(); head = library.lines[head].end) {
        const Statement statement = library.statement(head);
        if (statement.keyword != "layout" && wanted(statement))
            return Filling(library, head).result();
    }
    return std::nullopt;
}

}  // namespace printing
