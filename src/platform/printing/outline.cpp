#include "platform/printing/outline.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

#include "platform/printing/report_error.h"

namespace printing {
namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
// How deep a statement's lines may stand, and how much its layouts may fill in to, so that a library
// written to grow without end is refused at the line where it goes too far.
constexpr std::size_t DeepestLine = 100;
constexpr std::size_t LargestFilling = std::size_t{1} << 20;

Statement statementOf(const std::string& line, int lineNumber) {
    Statement statement{.lineNumber = lineNumber};
    std::istringstream words(line);
    words >> statement.keyword;
    while (!(words >> std::ws).eof()) {
        if (!(words >> std::quoted(statement.arguments.emplace_back())))
            statement.reject("a closing quote is missing");
    }
    return statement;
}

// A line as it stands in the library. The lines under it follow it, up to `end`.
struct Line {
    Statement statement;  // with an empty body
    std::size_t level;    // 0 at the left
    std::size_t end;
};

// The lines in a row rather than in a tree, so that however deep the text nests, nothing that reads it
// goes as deep.
struct Library {
    explicit Library(std::istream& text) {
        struct Level {
            std::size_t indent;
            std::size_t line;
        };
        std::vector<Level> enclosing;
        const auto close = [&] {
            lines[enclosing.back().line].end = lines.size();
            enclosing.pop_back();
        };
        int lineNumber = 0;
        for (std::string line; std::getline(text, line);) {
            // Editors elsewhere may begin UTF-8 with a byte-order mark.
            if (++lineNumber == 1 && line.starts_with(ByteOrderMark))
                line.erase(0, std::size(ByteOrderMark) - 1);
            const std::size_t indent = line.find_first_not_of(" \t\r");
            if (indent == std::string::npos || line[indent] == '#')
                continue;
            while (!enclosing.empty() && enclosing.back().indent >= indent)
                close();
            enclosing.push_back({indent, lines.size()});
            lines.push_back({statementOf(line, lineNumber), enclosing.size() - 1, 0});
            if (lines.back().level == 0 && lines.back().statement.keyword == "layout")
                layouts[lines.back().statement.argument(0)].push_back(lines.size() - 1);
        }
        while (!enclosing.empty())
            close();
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

    std::vector<Line> lines;
    std::map<std::string, std::vector<std::size_t>> layouts;  // by name, the lines that begin them
};

// Copies a statement line by line, and in place of each "use" the lines of its layout with the settings
// filled in: first those of the use that brought a line in, then those of the uses around it.
class Filling {
public:
    Filling(const Library& library, std::size_t head) : library_(library) {
        result_ = library.lines[head].statement;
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
            if (level > DeepestLine)
                line.statement.reject("the line stands more than " + std::to_string(DeepestLine) +
                                      " levels deep");
            if (line.statement.keyword == "use") {
                copy.next = line.end;
                use(index, level, copy.scope);
                continue;
            }
            ++copy.next;
            enclosing.resize(level);
            enclosing.push_back(&enclosing.back()->body.emplace_back(filledIn(line.statement)));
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
        std::vector<std::pair<std::string, std::string>> settings;  // "<WORD>" and its value
    };

    void use(std::size_t index, std::size_t level, std::size_t scope) {
        const Statement& use = library_.lines[index].statement;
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
            const Statement& setting = library_.lines[at].statement;
            const auto& [blank, value] =
                copy.settings.emplace_back('<' + setting.keyword + '>', setting.argument(0));
            spend(blank.size() + value.size());
        }
    }

    [[nodiscard]] Statement filledIn(Statement statement) {
        if (copies_.size() == 1)
            return statement;
        spend(sizeof(Statement) + copies_.size());
        for (const std::string& argument : statement.arguments)
            spend(argument.size());
        for (std::size_t copy = copies_.size() - 1; copy > 0; --copy) {
            for (const auto& [blank, value] : copies_[copy].settings) {
                for (std::string& argument : statement.arguments)
                    substitute(argument, blank, value);
            }
        }
        return statement;
    }

    void substitute(std::string& text, const std::string& blank, const std::string& value) {
        std::size_t blanks = 0;
        for (std::size_t at = 0; (at = text.find(blank, at)) != std::string::npos; at += blank.size())
            ++blanks;
        spend(text.size() + blanks * value.size());
        if (blanks == 0)
            return;
        std::string filled;
        std::size_t done = 0;
        for (std::size_t at; (at = text.find(blank, done)) != std::string::npos; done = at + blank.size())
            filled.append(text, done, at - done).append(value);
        text = std::move(filled.append(text, done));
    }

    // Every layout that the statement uses counts against one limit, reported at the statement's use.
    void spend(std::size_t bytes) {
        spent_ += bytes;
        if (spent_ > LargestFilling)
            library_.lines[copies_[1].use].statement.reject("the layouts used here fill in to more than " +
                                                            std::to_string(LargestFilling >> 20) + " MB");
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

std::optional<Statement> readOutline(std::istream& text,
                                     const std::function<bool(const Statement&)>& wanted) {
    const Library library(text);
    for (std::size_t head = 0; head < library.lines.size(); head = library.lines[head].end) {
        const Statement& statement = library.lines[head].statement;
        if (statement.keyword != "layout" && wanted(statement))
            return Filling(library, head).result();
    }
    return std::nullopt;
}

}  // namespace printing
