/*
 * Turns a document into finished pages in one downward pass. Each cell is wrapped to the width of
 * its column, the wrapped lines are placed at a running height, and a new page starts when the
 * next piece would reach into the footer. The top of the first page is laid out once and copied to
 * later pages, and page numbers come last, when the total is known. The result is positioned texts
 * and filled areas in device-independent units, which the painting code scales.
 */
#include "platform/printing/page_layout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

#include "platform/ui/long_words.h"

namespace printing {
namespace {

constexpr int TitlePoints = 15;
constexpr int HeadingPoints = 11;
constexpr int TextPoints = 9;
constexpr double LineSpacing = 1.3;  // of the font's size
constexpr double TextLineHeight = TextPoints * UnitsPerPoint * LineSpacing;
constexpr double Gap = 4 * UnitsPerPoint;
constexpr double CellPadding = 4 * UnitsPerPoint;
constexpr double RuleWidth = 0.5 * UnitsPerPoint;
constexpr double FooterHeight = 2 * TextLineHeight;
constexpr int TabWidth = 4;
constexpr int UnbrokenLines = 3;  // a page break never falls within so many first lines of a cell

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb RuleGrey = qRgb(190, 190, 190);
constexpr QRgb BandGrey = qRgb(232, 232, 232);

QFont reportFont(int points, QFont::Weight weight = QFont::Normal, bool italic = false) {
    QFont font(QStringList{"Liberation Sans", "Arial"}, -1, weight, italic);
    font.setStyleHint(QFont::SansSerif);
    // Without hinting, widths measured here still hold once the painter scales the page to the
    // device. A pixel is one layout unit, so 9 points become 90.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(points * UnitsPerPoint);
    return font;
}

enum class Decoration { None, RuleAbove, Band };

struct Look {
    QFont font;
    double spaceAbove = 0;
    int linesToFollow = 0;  // for which the page must still have room, so that no heading ends a page
    Decoration decoration = Decoration::None;

    [[nodiscard]] double lineHeight() const { return font.pixelSize() * LineSpacing; }
};

Look lookOf(LineStyle style) {
    switch (style) {
    case LineStyle::Heading:
        return {reportFont(HeadingPoints, QFont::Bold), 3 * Gap, 7, Decoration::Band};
    case LineStyle::Subheading:
        return {reportFont(TextPoints + 1, QFont::Bold), 2 * Gap, 4};
    case LineStyle::Entry:
        return {reportFont(TextPoints, QFont::Bold), 2 * Gap, 2, Decoration::RuleAbove};
    case LineStyle::Row:
        return {reportFont(TextPoints), Gap};
    case LineStyle::Remark:
        return {reportFont(TextPoints, QFont::Normal, true), Gap};
    // The plain look has no space above, so a detail sits directly under the line before it.
    case LineStyle::Detail:
        break;
    }
    return {reportFont(TextPoints)};
}

// The room of one cell across the page.
struct Slot {
    double left;
    double right;
    bool rightAligned = false;
};

// A cell's printed lines, which have no vertical place yet.
std::vector<PlacedText> wrap(const std::string& cell, const QFont& font, const Slot& slot) {
    QString text = QString::fromStdString(cell);
    // The pair is replaced first, as "\r\n" taken singly would give two line breaks. A tab becomes
    // four blanks wherever it stands, not a jump to a tab stop.
    text.replace("\r\n", "\n").replace('\r', '\n').replace('\t', QString(TabWidth, ' '));

    std::vector<PlacedText> lines;
    for (const QString& paragraph : text.split('\n')) {
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setWrapMode(ui::HoldsOverlongWord(paragraph) ? QTextOption::WrapAnywhere
                                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Taken from the whole paragraph, because each wrapped line is later painted by itself and
        // its own first letters could suggest another direction.
        const Qt::LayoutDirection direction = paragraph.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        // An empty paragraph still gives one line, so a blank line within a cell keeps its height.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what breaks the line, so it comes before its start, length and
            // natural width are read.
            line.setLineWidth(slot.right - slot.left - 2 * CellPadding);
            const double x = slot.rightAligned ? slot.right - CellPadding - line.naturalTextWidth()
                                               : slot.left + CellPadding;
            lines.push_back({paragraph.mid(line.textStart(), line.textLength()), font, {x, 0}, direction});
        }
        layout.endLayout();
    }
    return lines;
}

// Holds a reference to the document, which must outlive it, and serves for a single run, since
// run() moves the pages out.
class Paginator {
public:
    Paginator(const Document& document, QSizeF size) : document_(document), size_(size) {
        double shares = 0;
        // Shares count only relative to their sum: shares 1 and 3 on a width of 4000 give slots
        // from 0 to 1000 and from 1000 to 4000.
        for (const Column& column : document.columns)
            shares += column.share;
        double left = 0;
        for (const Column& column : document.columns) {
            columnSlots_.push_back({left, left + size.width() * column.share / shares, column.rightAligned});
            left = columnSlots_.back().right;
        }
    }

    std::vector<Page> run() && {
        // Must come before any line is placed: it creates the first page and sets the header copy
        // and body top that page breaks rely on. A document without lines thus still gives one
        // page.
        layOutHeader();
        for (const Line& line : document_.lines)
            place(line);
        numberPages();
        return std::move(pages_);
    }

private:
    using Cells = std::vector<std::vector<PlacedText>>;

    static std::size_t lineCount(const Cells& cells) {
        std::size_t count = 0;
        for (const auto& cell : cells)
            count = std::max(count, cell.size());
        return count;
    }

    [[nodiscard]] Cells wrapCells(const std::vector<std::string>& texts, const QFont& font) const {
        Cells cells;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            // The last cell of a short line takes the rest of the width, left-aligned whatever its
            // column says: with five columns and two cells, the second spans columns two to five.
            // A line may have at most as many cells as there are columns, as the slot lookup is
            // unchecked.
            const bool runsOn = index + 1 == texts.size() && texts.size() < columnSlots_.size();
            const Slot slot = runsOn ? Slot{columnSlots_[index].left, size_.width()} : columnSlots_[index];
            cells.push_back(wrap(texts[index], font, slot));
        }
        return cells;
    }

    // Begins the first page. The others begin as copies of it.
    void layOutHeader() {
        pages_.emplace_back();
        const Look title{reportFont(TitlePoints, QFont::Bold)};
        const Slot across{0, size_.width(), true};
        const Cells top{wrap(document_.title, title.font, {0, size_.width()}),
                        wrap(document_.date, reportFont(TextPoints), across)};
        // Title and date share rows and the title's line height, so their first lines stand on one
        // baseline although the date keeps its smaller font.
        for (std::size_t row = 0; row < lineCount(top); ++row)
            printRow(top, row, title);
        y_ += 2 * Gap;

        std::vector<std::string> texts;
        texts.reserve(document_.columns.size());
        for (const Column& column : document_.columns)
            texts.push_back(column.heading);
        const Look look{reportFont(TextPoints, QFont::Bold)};
        const Cells headings = wrapCells(texts, look.font);
        for (std::size_t row = 0; row < lineCount(headings); ++row)
            printRow(headings, row, look);
        fill(y_ + Gap / 2, 2 * RuleWidth, Black);

        y_ += 2 * Gap;
        // Copied after the rule is drawn and before any line is placed, or later pages would lack
        // the rule or repeat body text.
        header_ = pages_.back();
        bodyTop_ = y_;
    }

    void place(const Line& line) {
        const Look look = lookOf(line.style);
        const Cells cells = wrapCells(line.cells, look.font);
        const std::size_t rows = lineCount(cells);

        const double opening = std::min<double>(rows, UnbrokenLines) * look.lineHeight();
        // A one-line heading asks for 120 above, 143 for itself and 7 * 117 for what follows, 1082
        // units in all. If they don't fit, it moves to the next page whole.
        makeRoom(look.spaceAbove + opening + look.linesToFollow * TextLineHeight);
        // At the top of a page the space and the rule are dropped, as nothing stands above to be
        // set apart from.
        if (y_ > bodyTop_) {
            y_ += look.spaceAbove;
            if (look.decoration == Decoration::RuleAbove)
                fill(y_ - look.spaceAbove / 2, RuleWidth, RuleGrey);
        }
        for (std::size_t row = 0; row < rows; ++row) {
            // Lets a long cell go on over the page after its opening lines. The band is drawn row
            // by row, so it follows the text there.
            makeRoom(look.lineHeight());
            if (look.decoration == Decoration::Band)
                fill(y_, look.lineHeight(), BandGrey);
            printRow(cells, row, look);
        }
    }

    void makeRoom(double height) {
        // A page whose body is still empty is never left, so a piece taller than the page is
        // printed there instead of adding blank pages.
        if (y_ > bodyTop_ && y_ + height > size_.height() - FooterHeight) {
            pages_.push_back(header_);
            y_ = bodyTop_;
        }
    }

    void printRow(const Cells& cells, std::size_t row, const Look& look) {
        for (const auto& cell : cells) {
            // Shorter cells leave their place blank in later rows. Wrapping has set the x already;
            // the baseline goes one font size below the row's top.
            if (row < cell.size() && !cell[row].text.isEmpty())
                pages_.back().texts.emplace_back(cell[row]).start.setY(y_ + look.font.pixelSize());
        }
        y_ += look.lineHeight();
    }

    // Leaves the running height alone. Fills are painted before texts, so a band lies behind its
    // words.
    void fill(double top, double height, QRgb colour) {
        pages_.back().fills.push_back({{0, top, size_.width(), height}, colour});
    }

    void numberPages() {
        const QFont font = reportFont(TextPoints);
        const QFontMetricsF metrics(font);
        int number = 0;
        for (Page& page : pages_) {
            const QString text = QString("Page %1 of %2").arg(++number).arg(pages_.size());
            // Centred, with the baseline raised by the descent so that letters such as "g" stay
            // within the page area.
            const QPointF start((size_.width() - metrics.horizontalAdvance(text)) / 2,
                                size_.height() - metrics.descent());
            page.texts.push_back({text, font, start});
        }
    }

    const Document& document_;
    QSizeF size_;
    std::vector<Slot> columnSlots_;
    Page header_;
    double bodyTop_ = 0;
    double y_ = 0;
    std::vector<Page> pages_;
};

}  // namespace

std::vector<Page> layOutPages(const Document& document, QSizeF size) {
    return Paginator(document, size).run();
}

}  // namespace printing
