// A report with its data filled in: plain text in rows and columns, not yet broken into pages.
#pragma once

#include <string>
#include <vector>

namespace printing {

struct Column {
    std::string heading;
    int share = 1;  // of the page's width, against the other columns
    bool rightAligned = false;
};

enum class LineStyle { Heading, Subheading, Entry, Row, Remark, Detail };

// A cell for each column from the first. When there are fewer, the last runs to the right margin.
struct Line {
    LineStyle style;
    std::vector<std::string> cells;
};

// What a report leaves out: its damaged records, and with them the records that stand under them.
struct LeftOut {
    std::vector<std::string> damaged;  // by name
    std::size_t under = 0;
};

struct Document {
    std::string title;
    std::string date;
    std::vector<Column> columns;
    std::vector<Line> lines;
    LeftOut leftOut;
};

}  // namespace printing
