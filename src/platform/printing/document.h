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

struct Document {
    std::string title;
    std::string date;
    std::vector<Column> columns;
    std::vector<Line> lines;
};

}  // namespace printing
