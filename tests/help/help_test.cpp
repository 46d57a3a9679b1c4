#include "platform/help/help.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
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
        const QString html = topic.toHtml();
        EXPECT_FALSE(html.contains(QRegularExpression(R"([\[\]*|])"))) << html.toStdString();
        keywords << capturesIn(html, "href=\"(\\w+)\"");
    }
    for (const QString& keyword : keywords)
        EXPECT_TRUE(file.find(keyword)) << keyword.toStdString();
}

TEST(HelpTopic, BoldHoldsWholeLinksOrNone) {
    const help::Topic topic{
        .title = "T", .keywords = {"T"}, .lines = {"*a [b* c|K]* *[x|K]*", "and [*y*|K]"}};
    EXPECT_EQ(topic.toHtml().toStdString(),
              R"(<h2>T</h2><p><b>a <a href="K">b* c</a></b> <b><a href="K">x</a></b> )"
              R"(and <a href="K"><b>y</b></a></p>)");
}

// The page lays a line out in time that grows with the distance to the next place where the line may
// break, so a topic of one long word of marks would take time that grows with its square.
TEST_F(Help, LongWordsMayBreakWithinEachLineAndKeepEveryLetter) {
    constexpr qsizetype Count = 20'000;
    // Longer than any word, and shorter than a line.
    constexpr qsizetype LongestUnbroken = 100;
    const struct {
        QString line, shown;
    } cases[] = {
        {"*a" + QString("*a").repeated(Count) + "*", QString("a").repeated(Count + 1)},
        {QString("a").repeated(20 * Count), QString("a").repeated(20 * Count)},
        {QString("[x|Contents]").repeated(Count), QString("x").repeated(Count)},
        {QString("&<>\"").repeated(Count), QString("&<>\"").repeated(Count)},
        {QString("a\U0001F600").repeated(Count), QString("a\U0001F600").repeated(Count)},
        {QString("ae\u0301").repeated(Count), QString("ae\u0301").repeated(Count)},
    };
    for (const auto& [line, shown] : cases) {
        SCOPED_TRACE(line.left(40).toStdString());
        QTextDocument page;
        page.setHtml(help::Topic{.title = "T", .keywords = {"T"}, .lines = {line}}.toHtml());
        const QString text = page.toPlainText();
        ASSERT_TRUE(text.isValidUtf16());
        EXPECT_FALSE(text.contains(QStringView(u"\u200B\u0301")));
        EXPECT_EQ(QString(text).remove(QChar(0x200B)), "T\n" + shown);

        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype longest = 0;
        for (qsizetype last = 0, next = 0; (next = breaks.toNextBoundary()) >= 0; last = next)
            longest = std::max(longest, next - last);
        EXPECT_LE(longest, LongestUnbroken);
    }

    // Words of a usual length are left as they are.
    const QString words = QString("Some words, *some bold*, and [a link|Contents]. ").repeated(Count);
    const help::Topic ordinary{.title = "T", .keywords = {"T"}, .lines = {words}};
    EXPECT_FALSE(ordinary.toHtml().contains(QChar(0x200B)));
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

// Opens the pipe for writing if a reader still waits on it after a generous while, so that a reader that
// waits fails the test instead of holding it up.
class PipeWatch {
public:
    explicit PipeWatch(std::filesystem::path pipe)
        : pipe_(std::move(pipe)), watch_([this] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::minutes(1), [this] { return done_; })) {
                  released_ = true;
                  // Opened without waiting, as a reader does wait.
                  if (const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
                      ::close(writer);
              }
          }) {}

    ~PipeWatch() { end(); }

    // Whether a reader had to be released.
    bool end() {
        {
            const std::scoped_lock lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        if (watch_.joinable())
            watch_.join();
        return released_;
    }

    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

private:
    std::filesystem::path pipe_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool released_ = false;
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
    PipeWatch watch(pipe);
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

}  // namespace
