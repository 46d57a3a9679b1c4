#include "platform/help/help.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "core/procedures.h"
#include "platform/help/help_file.h"
#include "support/temporary_folder.h"

namespace {

QStringList capturesIn(const QString& text, const QString& pattern) {
    QStringList captures;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        captures << match.captured(1);
    return captures;
}

class Help : public testing::Test {
protected:
    Help() { help::SetHelpFile("KROVANTA.HLP"); }

    template <class Widget>
    static Widget& shown(const char* name) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* widget = window->findChild<Widget*>(name); widget && widget->isVisible())
                return *widget;
        }
        throw std::runtime_error(std::string(name) + " is not on show");
    }

    static QString text() { return shown<QTextBrowser>("Topic").toPlainText(); }
    static std::string title() { return text().section('\n', 0, 0).toStdString(); }

    int argumentCount = 0;
    QApplication application{argumentCount, nullptr};
};

TEST_F(Help, EveryWindowAndEveryLinkFindsATopic) {
    // A window's keyword is the name of its procedure.
    QStringList keywords;
    for (const core::ListedProcedure& procedure : core::EveryProcedure())
        keywords << QString::fromUtf8(procedure.name.data(), std::ssize(procedure.name));

    const help::HelpFile file(QApplication::applicationDirPath() + "/KROVANTA.HLP");
    for (const help::Topic& topic : file.topics()) {
        for (const help::Topic::Part& part : topic.parts()) {
            EXPECT_FALSE(part.html.contains(QRegularExpression(R"([\[\]*|])"))) << part.html.toStdString();
            keywords << capturesIn(part.html, "href=\"(\\w+)\"");
        }
    }
    for (const QString& keyword : keywords)
        EXPECT_TRUE(file.find(keyword)) << keyword.toStdString();
}

TEST(HelpTopic, BoldHoldsWholeLinksOrNone) {
    const help::Topic topic{
        .title = "T", .keywords = {"T"}, .lines = {"*a [b* c|K]* *[x|K]*", "and [*y*|K]"}};
    EXPECT_EQ(topic.parts().front().html.toStdString(),
              R"(<h2>T</h2><p><b>a <a href="K">b* c</a></b> <b><a href="K">x</a></b> )"
              R"(and <a href="K"><b>y</b></a></p>)");
}

// A long word is laid out without a character put into the text: what is shown and copied is the file's
// text without its marks. Each line of the page fits its width and begins between two characters as the
// reader sees them, never within an emoji sequence, a letter and its marks, a conjunct or a syllable of
// jamo; a word far longer than a line breaks too.
TEST_F(Help, LongWordsBreakOnlyBetweenCharactersAndKeepTheText) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "WORDS.HLP";
    // Each word shows as one character repeated, whose length is given in UTF-16 units.
    const struct {
        const char* what;
        QString line, shown;
        qsizetype character;
    } cases[] = {
        {"an address", "shared-folders/" + QString("x").repeated(300) + "/a", "", 0},
        {"bold letters", "*a" + QString("*a").repeated(400) + "*", QString("a").repeated(401), 1},
        {"links", QString("[xxxxxxxxxx|Contents]").repeated(45), QString("x").repeated(450), 1},
        {"entities", QString("&<>\"").repeated(200), "", 1},
        {"a long word", QString("a").repeated(900), "", 1},
        {"letters and marks", QString("e\u0301\u0323").repeated(300), "", 3},
        {"a family of emoji",
         QString("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466").repeated(80), "", 11},
        {"a thumbs-up and its skin tone", QString("\U0001F44D\U0001F3FD").repeated(200), "", 4},
        {"a Devanagari conjunct", QString("\u0915\u094D\u0937").repeated(300), "", 3},
        {"a syllable of jamo", QString("\u1112\u1161\u11AB").repeated(300), "", 3},
    };
    for (const auto& [what, line, given, character] : cases) {
        SCOPED_TRACE(what);
        const QString letters = given.isEmpty() ? line : given;
        // The same word in two topics: shorter than the longest word a line breaks around, and far longer.
        for (const qsizetype copies : {1, 40}) {
            std::ofstream(path, std::ios::binary) << "@topic T\n@keywords Contents\n"
                                                  << QString(line).repeated(copies).toStdString() << '\n';
            help::SetHelpFile(path);
            help::showContents();
            auto& page = shown<QTextBrowser>("Topic");
            const QString text = "T\n" + QString(letters).repeated(copies);
            EXPECT_TRUE(page.toPlainText() == text) << page.toPlainText().left(80).toStdString();
            page.selectAll();
            page.copy();
            EXPECT_TRUE(QApplication::clipboard()->text() == text)
                << QApplication::clipboard()->text().left(80).toStdString();

            const QTextBlock block = page.document()->lastBlock();
            const QTextLayout& layout = *block.layout();
            const qreal width = page.document()->textWidth();
            EXPECT_GT(layout.lineCount(), copies * 2) << "the word stands on one line";
            for (int index = 0; index < layout.lineCount(); ++index) {
                const QTextLine breaks = layout.lineAt(index);
                EXPECT_LE(breaks.naturalTextWidth(), width);
                if (character > 0) {
                    EXPECT_EQ(breaks.textStart() % character, 0) << "line " << index << " of " << copies;
                }
            }
        }
    }

    // Words of a usual length break only between words.
    help::SetHelpFile(path);
    std::ofstream(path, std::ios::binary)
        << "@topic T\n@keywords Contents\n"
        << QString("Some words, *some bold*, and [a link|Contents]. ").repeated(200).toStdString() << '\n';
    help::showContents();
    const QTextBlock block = shown<QTextBrowser>("Topic").document()->lastBlock();
    for (int index = 1; index < block.layout()->lineCount(); ++index)
        EXPECT_EQ(block.text()[block.layout()->lineAt(index).textStart() - 1], ' ') << "line " << index;
}

// What is copied out of the page holds the spaces of the file as it has them, runs of spaces and no-break
// spaces among them, in plain text, bold and links alike; a paragraph's lines are joined by one space.
TEST_F(Help, CopyingKeepsTheSpacesOfTheFile) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "SPACES.HLP";
    std::ofstream(path, std::ios::binary)
        << "@topic T\n@keywords Contents\n"
        << "a  b\u00a0\u00a0c \u00a0 d\n*e   f*  [g\u00a0 h|Contents]\n\n= i    j\n- k  \u00a0l\n";
    help::SetHelpFile(path);
    help::showContents();
    auto& page = shown<QTextBrowser>("Topic");
    page.selectAll();
    page.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "T\na  b\u00a0\u00a0c \u00a0 d e   f  g\u00a0 h\ni    j\nk  \u00a0l");
}

TEST_F(Help, ShowsTopicsFollowsLinksAndGoesBack) {
    help::showHelpOnHelp();
    EXPECT_EQ(title(), "How to use help");
    help::showTopic("no such window");
    EXPECT_EQ(title(), "Contents");

    QTest::keyClick(&shown<QTextBrowser>("Topic"), Qt::Key_Tab);
    QTest::keyClick(&shown<QTextBrowser>("Topic"), Qt::Key_Return);
    EXPECT_EQ(title(), "Getting started");
    help::showTopic("time_cat");
    EXPECT_EQ(title(), "Browse windows");
    shown<QPushButton>("Back").click();
    EXPECT_EQ(title(), "Getting started");
}

TEST_F(Help, BackPressedByItsKeyAndClickedMeanwhileGoesBackOnce) {
    help::showHelpOnHelp();
    help::showContents();
    auto& back = shown<QPushButton>("Back");
    int releases = 0;
    QObject::connect(&back, &QPushButton::released, [&releases] { ++releases; });
    ASSERT_TRUE(QTest::qWaitForWindowActive(back.window()));
    QTest::keyClick(&back, Qt::Key_B, Qt::AltModifier);  // Qt lets go of a button pressed by its key later
    back.click();
    EXPECT_TRUE(QTest::qWaitFor([&releases] { return releases == 2; }));
    EXPECT_EQ(title(), "How to use help");
}

TEST_F(Help, SearchNarrowsTheTopicsAndPutsTitlesFirst) {
    help::showSearch();
    auto& search = shown<QLineEdit>("Search");
    QTest::keyClicks(&search, "WORKSTATION\r");
    EXPECT_EQ(title(), "Several workstations");
    EXPECT_GT(shown<QListWidget>("Topics").count(), 1);

    QTest::keyClicks(&search, " xylophone\r");
    EXPECT_EQ(shown<QListWidget>("Topics").count(), 0);

    shown<QPushButton>("Contents").click();
    EXPECT_EQ(title(), "Contents");
    EXPECT_EQ(search.text(), "");
    EXPECT_EQ(shown<QListWidget>("Topics").currentRow(), 0);
    const help::HelpFile file(QApplication::applicationDirPath() + "/KROVANTA.HLP");
    EXPECT_EQ(shown<QListWidget>("Topics").count(), std::ssize(file.topics()));
}

TEST_F(Help, SaysWhichFileIsMissing) {
    help::SetHelpFile("NOWHERE.HLP");
    help::showContents();
    EXPECT_TRUE(text().contains("missing") && text().contains("NOWHERE.HLP")) << text().toStdString();
}

// Runs `action` on a thread of its own unless ended within `patience`, so that what waits or loops fails the
// test instead of holding it up.
class Watch {
public:
    Watch(std::chrono::seconds patience, std::function<void()> action)
        : watch_([this, patience, action = std::move(action)] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, patience, [this] { return done_; })) {
                  acted_ = true;
                  action();
              }
          }) {}

    ~Watch() { end(); }

    // Whether the action ran.
    bool end() {
        {
            const std::scoped_lock lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        if (watch_.joinable())
            watch_.join();
        return acted_;
    }

    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool acted_ = false;
    std::thread watch_;
};

// Whatever is in the help file's place, the viewer says why it cannot be shown, and at once.
TEST_F(Help, SaysWhyWhatIsNoHelpFileCannotBeShown) {
    const TemporaryFolder folder;
    const std::filesystem::path pipe = folder.path() / "PIPE.HLP";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path named = folder.path() / "FOLDER.HLP";
    create_directory(named);
    const std::filesystem::path device = folder.path() / "DEVICE.HLP";
    create_symlink("/dev/zero", device);

    // A sound topic that a comment makes as long as a file may be, and one byte longer.
    const std::string topic = "@topic Contents\n@keywords Contents\nA line.\n";
    const std::string longest =
        topic + std::string(help::HelpFile::LongestFile - std::ssize(topic) - 1, '#') + '\n';
    const std::filesystem::path atLimit = folder.path() / "LONGEST.HLP";
    std::ofstream(atLimit, std::ios::binary) << longest;
    const std::filesystem::path tooLong = folder.path() / "TOO_LONG.HLP";
    std::ofstream(tooLong, std::ios::binary) << longest << '\n';

    const struct {
        std::filesystem::path file;
        QString says;
    } cases[] = {
        {pipe, "cannot be shown, since it is a folder, a pipe or a device"},
        {named, "cannot be shown, since it is a folder, a pipe or a device"},
        {device, "cannot be shown, since it is a folder, a pipe or a device"},
        {tooLong, "cannot be shown, since it is longer than 1 MB"},
        {atLimit, "A line."},
    };
    // A reader still waiting on the pipe after a generous while is released by opening it for writing,
    // without waiting, as a reader does wait.
    Watch watch(std::chrono::minutes(1), [&pipe] {
        if (const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close(writer);
    });
    for (const auto& [file, says] : cases) {
        SCOPED_TRACE(file);
        help::SetHelpFile(file);
        help::showContents();
        EXPECT_TRUE(text().contains(says)) << text().toStdString();
        if (says != "A line.") {
            EXPECT_TRUE(text().contains(QString::fromStdString(file.string()))) << text().toStdString();
        }
    }
    EXPECT_FALSE(watch.end()) << "the viewer waited on the pipe";
}

// Qt's layout of a page never finishes once the page is about 2^23 pixels high. A topic as long as a help
// file may be, in the blocks that make its page the highest, or in one word, is shown whole at the viewer's
// least size, in parts that each lay out, one after the other. Reading on down from a part's end shows the
// next part from its start, and up from its start the part before from its end; a search shows the part with
// the words.
TEST_F(Help, ATopicOfAnyHeightIsShownWholeInPartsThatEachLayOut) {
    constexpr qreal HighestLaidOut = 1 << 23;
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "HIGH.HLP";
    const std::string head = "@topic T\n@keywords Contents\n";
    const struct {
        const char* what;
        std::string block;
        QString seen, between;
    } cases[] = {
        {"one-letter paragraphs", "a\n\n", "a", "\n"},
        {"headings and paragraphs", "= h\na\n\n", "h\na", "\n"},
        {"list items", "- a\n", "a", "\n"},
        {"one word", "W", "W", ""},
    };
    for (const auto& [what, block, seen, between] : cases) {
        SCOPED_TRACE(what);
        const qsizetype count = (help::HelpFile::LongestFile - std::ssize(head) - 1) / std::ssize(block);
        std::string file = head;
        for (qsizetype copy = 0; copy < count; ++copy)
            file += block;
        std::ofstream(path, std::ios::binary) << file << '\n';
        help::SetHelpFile(path);
        help::showContents();
        auto& page = shown<QTextBrowser>("Topic");
        page.window()->resize(page.window()->minimumSizeHint());

        QStringList parts;
        while (true) {
            const Watch watch(std::chrono::minutes(1), [] {
                std::fputs("The help's page was still being laid out after a minute\n", stderr);
                std::abort();
            });
            EXPECT_TRUE(QTest::qWaitFor(
                [&page] { return page.document()->lastBlock().layout()->lineCount() > 0; }, 60'000));
            EXPECT_LT(page.document()->size().height(), HighestLaidOut);
            const QString text = page.toPlainText();
            ASSERT_TRUE(text.startsWith("T\n")) << text.left(20).toStdString();
            parts << text.sliced(2);
            auto* const next = page.window()->findChild<QPushButton*>("NextPart");
            if (!next->isVisible() || !next->isEnabled())
                break;
            next->click();
        }
        EXPECT_TRUE(parts.join('\n') == QStringList(count, seen).join(between)) << parts.size() << " parts";
    }

    // From the second part of one-letter paragraphs to the first, and back.
    std::ofstream(path, std::ios::binary)
        << head << QString("a\n\n").repeated(help::Topic::BlocksPerPart).toStdString() << "b\n\nzebra\n";
    help::SetHelpFile(path);
    help::showSearch();
    QTest::keyClicks(&shown<QLineEdit>("Search"), "zebra\r");
    auto& page = shown<QTextBrowser>("Topic");
    EXPECT_EQ(page.toPlainText().toStdString(), "T\nb\nzebra");
    EXPECT_EQ(page.window()->windowTitle().toStdString(), "T, part 2 of 2 - Help");
    QTest::keyClick(&page, Qt::Key_PageUp);
    EXPECT_EQ(page.window()->windowTitle().toStdString(), "T, part 1 of 2 - Help");
    EXPECT_EQ(page.verticalScrollBar()->value(), page.verticalScrollBar()->maximum());
    QTest::keyClick(&page, Qt::Key_PageDown);
    EXPECT_EQ(page.window()->windowTitle().toStdString(), "T, part 2 of 2 - Help");
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
}

}  // namespace
