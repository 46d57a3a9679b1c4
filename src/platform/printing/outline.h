// The text of a report library as a tree of statements, with its shared layouts filled in.
#pragma once

#include <istream>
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

// The result holds no "layout" and no "use". Throws ReportError.
[[nodiscard]] std::vector<Statement> readOutline(std::istream& text);

}  // namespace printing
