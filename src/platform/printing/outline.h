// The text of a report library as a tree of statements, with its shared layouts filled in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace printing {

// One line, and the lines indented under it.
struct Statement {
    int lineNumber = 0;
    std::string keyword;
    std::vector<std::string> arguments;
    std::vector<Statement> body;

    // These throw a ReportError that names the line.
    [[noreturn]] void reject(const std::string& reason) const;
    [[nodiscard]] const std::string& argument(std::size_t index) const;
};

// The first statement outside the layouts that `wanted` takes, filled in: it holds no "layout" and no
// "use". `wanted` sees a statement without the lines under it. Only that statement's layouts are filled
// in, so the others cost no more than reading them. Throws ReportError, also where the statement's lines
// stand too deep or its layouts fill in to too much: every statement, argument and setting filled in counts
// against that limit, so that the work stays within it however little they hold.
[[nodiscard]] std::optional<Statement> readOutline(std::string text,
                                                   const std::function<bool(const Statement&)>& wanted);

}  // namespace printing
