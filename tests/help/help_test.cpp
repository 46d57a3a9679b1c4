#include "platform/help/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "core/procedures.h"
#include "platform/help/help_file.h"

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

}  // namespace
