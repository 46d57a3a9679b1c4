#include "platform/printing/outline.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

#include "platform/printing/report_error.h"

namespace printing {
namespace {

using Statements = std::vector<Statement>;
using Layouts = std::map<std::string, Statements>;

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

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

Statements readTree(std::istream& text) {
    struct Level {
        std::size_t indent;
        Statement* statement;
    };
    Statements top;
    std::vector<Level> enclosing;
    int lineNumber = 0;
    for (std::string line; std::getline(text, line);) {
        // Editors elsewhere may begin UTF-8 with a byte-order mark.
        if (++lineNumber == 1 && line.starts_with(ByteOrderMark))
            line.erase(0, std::size(ByteOrderMark) - 1);
        const std::size_t indent = line.find_first_not_of(" \t\r");
        if (indent == std::string::npos || line[indent] == '#')
            continue;
        while (!enclosing.empty() && enclosing.back().indent >= indent)
            enclosing.pop_back();
        Statements& siblings = enclosing.empty() ? top : enclosing.back().statement->body;
        enclosing.push_back({indent, &siblings.emplace_back(statementOf(line, lineNumber))});
    }
    return top;
}

void substitute(Statements& statements, const std::string& blank, const std::string& value) {
    for (Statement& statement : statements) {
        for (std::string& argument : statement.arguments) {
            for (std::size_t at = 0; (at = argument.find(blank, at)) != std::string::npos; at += value.size())
                argument.replace(at, blank.size(), value);
        }
        substitute(statement.body, blank, value);
    }
}

Statements expanded(Statements statements, const Layouts& layouts) {
    Statements result;
    for (Statement& statement : statements) {
        if (statement.keyword != "use") {
            statement.body = expanded(std::move(statement.body), layouts);
            result.push_back(std::move(statement));
            continue;
        }
        const auto layout = layouts.find(statement.argument(0));
        if (layout == layouts.end())
            statement.reject("no layout above is named " + statement.argument(0));
        Statements filled = layout->second;
        for (const Statement& setting : statement.body)
            substitute(filled, '<' + setting.keyword + '>', setting.argument(0));
        std::ranges::move(filled, std::back_inserter(result));
    }
    return result;
}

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

std::vector<Statement> readOutline(std::istream& text) {
    // A layout sees only those above it, so none can use itself.
    Layouts layouts;
    Statements outline;
    for (Statement& statement : readTree(text)) {
        statement.body = expanded(std::move(statement.body), layouts);
        if (statement.keyword == "layout")
            layouts[statement.argument(0)] = std::move(statement.body);
        else
            outline.push_back(std::move(statement));
    }
    return outline;
}

}  // namespace printing
