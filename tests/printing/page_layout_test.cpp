#include "platform/printing/page_layout.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

constexpr QSizeF PaperWithinMargins(5100, 7580);

class PageLayout : public testing::Test {
protected:
    // The printed lines of one cell, which stands beside a cell of one character.
    static QStringList linesOf(const QString& cell) {
        const printing::Document document{
            .title = "Title", .date = "Today", .columns = {{"Text"}, {"Other", 3}}, .lines = {}};
        // The header's texts, and the page's number after them.
        const std::size_t header =
            printing::layOutPages(document, PaperWithinMargins).front().texts.size() - 1;
        printing::Document filled = document;
        filled.lines.push_back({printing::LineStyle::Row, {cell.toStdString(), "|"}});
        QStringList lines;
        for (const printing::Page& page : printing::layOutPages(filled, PaperWithinMargins)) {
            for (std::size_t index = header; index + 1 < page.texts.size(); ++index) {
                if (page.texts[index].text != "|")
                    lines << page.texts[index].text;
            }
        }
        return lines;
    }

    int argumentCount = 0;
    QApplication application{argumentCount, nullptr};
};

// A word far longer than a line breaks anywhere rather than between words, which would take time that grows
// with the square of its length, and never within a character as the reader sees it. Each word is one
// character repeated, whose length is given in UTF-16 units.
TEST_F(PageLayout, AWordFarLongerThanALineBreaksOnlyBetweenCharactersAndKeepsTheText) {
    const struct {
        const char* what;
        QString character;
    } cases[] = {
        {"a letter", "x"},
        {"letters and marks", "e\u0301\u0323"},
        {"a family of emoji", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
        {"a thumbs-up and its skin tone", "\U0001F44D\U0001F3FD"},
        {"a Devanagari conjunct", "\u0915\u094D\u0937"},
        {"a syllable of jamo", "\u1112\u1161\u11AB"},
    };
    for (const auto& [what, character] : cases) {
        SCOPED_TRACE(what);
        // Longer than the pieces in which the layout shapes a text.
        const QString word = character.repeated(10'000 / character.size());
        const QStringList lines = linesOf(word);
        EXPECT_GT(lines.size(), 20) << "the word stands on few lines";
        EXPECT_TRUE(lines.join("") == word);
        qsizetype start = 0;
        for (const QString& line : lines) {
            EXPECT_EQ(start % character.size(), 0) << "a line begins within a character at " << start;
            start += line.size();
        }
    }

    // Words of a usual length break only between words.
    const QStringList lines = linesOf(QString("Some words, and some more. ").repeated(200));
    for (const QString& line : lines.mid(0, lines.size() - 1))
        EXPECT_TRUE(line.endsWith(' ')) << line.toStdString();
}

}  // namespace
