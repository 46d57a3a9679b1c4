// Random help files, made up of the format's own marks and of stray bytes, or the shipped file with bytes
// and lines changed: each reads into sound HTML, and the viewer shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTextBrowser>
#include <fstream>

#include "platform/help/help.h"
#include "platform/help/help_file.h"
#include "support/random_input.h"
#include "support/temporary_folder.h"

namespace {

// Keywords are drawn from this short list with repeats, so several topics of one random file may
// share a keyword. The checks below therefore never expect a keyword to lead back to the topic it
// was taken from.
const char* const Words[] = {"Contents", "HelpOnHelp", "Main", "lists", "forms", "żółw", "😀", "a", "b"};

std::string randomInline(RandomInput& random) {
    // Whole marks stand beside halves such as "[broken|" and lone brackets, so that joined pieces
    // give nested, unclosed and overlapping marks as well as sound ones.
    static const char* const pieces[] = {"word ",
                                         "*",
                                         "[",
                                         "]",
                                         "|",
                                         "<",
                                         ">",
                                         "&",
                                         "\"",
                                         "'",
                                         "*bold*",
                                         "[link|Main]",
                                         "[back|Contents]",
                                         "[broken|",
                                         "&amp;",
                                         " ",
                                         "ż",
                                         "\t",
                                         "_",
                                         "[a|b|c]",
                                         "[*x*|lists]"};
    return random.joined(pieces, 12);
}

std::string randomLine(RandomInput& random) {
    // Seven of the ten values give a marked or an empty line; 7, 8 and 9 fall to the default,
    // plain text indented by up to two spaces.
    switch (random.below(10)) {
    case 0:
        return "@topic " + randomInline(random);
    case 1: {
        std::string line = "@keywords";
        // The count may be 0, which leaves "@keywords" with no word after it.
        for (std::size_t count = random.below(4); count > 0; --count)
            line += std::string(" ") + random.pick(Words);
        return line;
    }
    case 2:
        return "= " + randomInline(random);
    case 3:
        return "- " + randomInline(random);
    case 4:
        return "+ " + randomInline(random);
    case 5:
        return "# " + randomInline(random);
    case 6:
        return "";
    default:
        return std::string(random.below(3), ' ') + randomInline(random);
    }
}

std::string randomHelpFile(RandomInput& random, const std::string& shipped) {
    std::string text;
    if (random.oneIn(3)) {
        text = shipped;
        for (std::size_t count = 1 + random.below(8); count > 0; --count) {
            // The new line goes in after the first line break at or past a random place, so it
            // never splits a line: in "ab\ncd\n", place 1 finds the break at 2 and inserts at 3.
            // With no break further on it goes at the end. The text must not be empty here, which
            // the test asserts of the shipped file.
            const std::size_t at = text.find('\n', random.below(text.size()));
            text.insert(at == std::string::npos ? text.size() : at + 1, randomLine(random) + '\n');
        }
    } else {
        for (std::size_t count = random.below(30); count > 0; --count)
            text += randomLine(random) + '\n';
    }
    // Either kind of text may be changed further, with the format's own marks at hand.
    if (random.oneIn(4))
        random.mutate(text, "@#=-+*[]| \n");
    return text;
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

// Every tag that the HTML opens it closes, in order; text has no other "<", and "&" begins an entity.
void expectSoundHtml(const QString& html) {
    // The order of the alternatives matters: a whole tag or entity is taken first, and only a mark
    // that belongs to neither falls to the last one. Such a mark has no tag name, and a bare & is
    // one character long where "&amp;" has five.
    static const QRegularExpression piece(R"(<(/?)(\w+)([^<>]*)>|&(?:amp|lt|gt|quot);|[<>&])");
    // Without Unicode properties turned on, \w takes ASCII letters, digits and the underscore
    // alone, so a link to any other keyword fails.
    static const QRegularExpression link(R"(^ href="\w+"$)");
    // A list item: its margins, and its bullet or number.
    static const QRegularExpression item(
        R"(^ style="margin-top:\d+px; margin-bottom:\d+px; margin-left:\d+px; -qt-user-state:\d+"$)");
    const QStringList tags = {"h2", "h3", "p", "b", "a"};
    // The tags now open, innermost last: a closing tag must match the last one, which takeLast
    // removes, so "<b><a></b>" fails at "</b>".
    QStringList open;
    for (const QRegularExpressionMatch& match : piece.globalMatch(html)) {
        const QString tag = match.captured(2);
        if (match.captured(0).startsWith('&'))
            ASSERT_GT(match.capturedLength(), 1) << "a bare & in " << toUtf8(html);
        else if (tag.isEmpty())
            FAIL() << "a bare " << toUtf8(match.captured(0)) << " in " << toUtf8(html);
        else if (!tags.contains(tag) ||
                 (match.capturedLength(3) && !(tag == "a" && link.match(match.captured(3)).hasMatch()) &&
                  !(tag == "p" && item.match(match.captured(3)).hasMatch())))
            FAIL() << toUtf8(match.captured(0)) << " in " << toUtf8(html);
        else if (match.captured(1).isEmpty())
            open << tag;
        else if (open.isEmpty() || open.takeLast() != tag)
            FAIL() << "</" << toUtf8(tag) << "> closes what it did not open in " << toUtf8(html);
    }
    EXPECT_TRUE(open.isEmpty()) << toUtf8(open.join(' ')) << " left open in " << toUtf8(html);
}

// Differing numbers of topics make the files unequal too.
bool sameTopics(const help::HelpFile& a, const help::HelpFile& b) {
    return std::ranges::equal(a.topics(), b.topics(), [](const help::Topic& x, const help::Topic& y) {
        return x.title == y.title && x.keywords == y.keywords && x.lines == y.lines;
    });
}

class RandomHelpFiles : public testing::Test {
protected:
    // QApplication keeps a reference to this count, so it has to be declared before the
    // application and outlive it.
    int argumentCount = 0;
    QApplication application{argumentCount, nullptr};
    TemporaryFolder folder;
};

TEST_F(RandomHelpFiles, ReadIntoSoundTopicsAndShow) {
    RandomInput random(300);
    std::ifstream shippedFile(QApplication::applicationDirPath().toStdString() + "/KROVANTA.HLP");
    const std::string shipped{std::istreambuf_iterator<char>(shippedFile), {}};
    ASSERT_FALSE(shipped.empty());
    const std::string path = folder.path() / "RANDOM.HLP";
    const std::string otherPath = folder.path() / "OTHER.HLP";

    for (int round = 0; round < random.rounds(); ++round) {
        const std::string text = randomHelpFile(random, shipped);
        // The stream is a temporary, closed at the end of the statement, so the whole text is in
        // the file before HelpFile opens it.
        std::ofstream(path, std::ios::binary) << text;
        const help::HelpFile file(QString::fromStdString(path));
        SCOPED_TRACE(text.size() < 4000 ? text : "the shipped file with changes");

        for (const help::Topic& topic : file.topics()) {
            ASSERT_FALSE(topic.keywords.isEmpty()) << toUtf8(topic.title);
            for (const QString& keyword : topic.keywords) {
                // Looking up the lower-case form shows that case does not matter. Another topic
                // may be found when a keyword is shared, so the test asks only that the topic
                // found has the keyword.
                const help::Topic* const found = file.find(keyword.toLower());
                ASSERT_TRUE(found && found->keywords.contains(keyword, Qt::CaseInsensitive))
                    << toUtf8(keyword);
            }
            for (const help::Topic::Part& part : topic.parts())
                expectSoundHtml(part.html);
            // FAIL and ASSERT leave only expectSoundHtml, not this test, so the round has to be
            // stopped here.
            if (testing::Test::HasFailure())
                return;
        }

        // As an editor elsewhere may save it.
        std::string crlf = "\xEF\xBB\xBF";
        // "a\nb" is written as "a\r\nb" after the byte order mark, and must read into the same
        // topics.
        for (const char byte : text)
            crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
        std::ofstream(otherPath, std::ios::binary) << crlf;
        ASSERT_TRUE(sameTopics(file, help::HelpFile(QString::fromStdString(otherPath))));

        // Now and then the viewer, on every link of a topic.
        if (round % 20 != 0 || file.topics().empty())
            continue;
        help::SetHelpFile(path);
        // pick needs a topic to choose from, which the check above ensures, and front() needs a
        // keyword, which every topic was shown to have.
        const QString keyword = random.pick(std::span(file.topics())).keywords.front();
        help::showTopic(toUtf8(keyword));
        const auto windows = QApplication::topLevelWidgets();
        const auto viewer = std::ranges::find(windows, QString("Help"), &QWidget::objectName);
        ASSERT_NE(viewer, windows.end());
        EXPECT_EQ((*viewer)->windowTitle(), file.find(keyword)->title + " - Help");
        const help::Topic& topic = *file.find(keyword);
        static const QRegularExpression link(R"re(href="(\w+)")re");
        // The links come from the parsed topic, not from the page on show, so each is tried
        // whatever the viewer shows after the one before. A random link may name no topic;
        // showTopic has to cope with that as well.
        for (const help::Topic::Part& part : topic.parts()) {
            for (const QRegularExpressionMatch& match : link.globalMatch(part.html))
                help::showTopic(toUtf8(match.captured(1)));
        }
        help::showSearch();
    }
}

}  // namespace
