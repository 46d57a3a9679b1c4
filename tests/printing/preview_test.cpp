#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "platform/help/help.h"
#include "platform/printing/compose.h"
#include "platform/printing/output.h"
#include "platform/printing/printer_setup.h"
#include "platform/printing/report_error.h"
#include "support/report_data.h"
#include "support/temporary_folder.h"

namespace {

class Printing : public testing::Test {
protected:
    Printing() {
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
    }

    static void choosePaper(const QString& paper, void (QDialog::*answer)()) {
        printing::showPrinterSetup();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->findChild<QComboBox*>("Paper")->setCurrentText(paper);
        (dialog->*answer)();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TemporaryFolder folder;
    int argumentCount = 0;
    QApplication application{argumentCount, nullptr};
};

TEST_F(Printing, ThePreviewUsesTheChosenPaperAndLetsOtherStationsSave) {
    choosePaper("A5", &QDialog::accept);
    choosePaper("A3", &QDialog::reject);
    ReportData otherStation(folder.path());
    otherStation.add({{PEO::NAME, "Ann"}});
    const std::filesystem::path library =
        std::filesystem::path(CWPRINT_PATH).replace_filename("krovanta.txr");
    const printing::Report report = printing::loadReport(library, "report2", core::AllTables());

    int pages = 0;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        pages = window->findChild<QPrintPreviewWidget*>()->pageCount();
        EXPECT_EQ(window->printer()->pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_NO_THROW(otherStation.add({{PEO::NAME, "Bob"}}));
        window->close();
    });
    printing::preview(printing::compose(report, printing::takeSnapshot(report, folder.path())));
    EXPECT_EQ(pages, 1);
}

TEST_F(Printing, ThePreviewOpensAtThePagesWidthAndItsHelpIsOnReports) {
    help::SetHelpFile("KROVANTA.HLP");
    const std::filesystem::path library =
        std::filesystem::path(CWPRINT_PATH).replace_filename("krovanta.txr");
    const printing::Report report = printing::loadReport(library, "report2", core::AllTables());

    QString helpShown;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->findChild<QPrintPreviewWidget*>()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F1);
        if (const QWidget* help = window->findChild<QWidget*>("Help"); help && help->isVisible())
            helpShown = help->windowTitle();
        window->close();
    });
    printing::preview(printing::compose(report, printing::takeSnapshot(report, folder.path())));
    EXPECT_EQ(helpShown, "Reports and printing - Help");
}

// Kept in a folder of the user's own, the set-up is written there and the link stays a link.
TEST_F(Printing, APrinterSetupThatIsALinkStaysOne) {
    const std::filesystem::path setup = folder.path() / "palvorin" / "printer.ini";
    const std::filesystem::path kept = folder.path() / "dotfiles" / "printer.ini";
    create_directories(setup.parent_path());
    create_directories(kept.parent_path());
    std::ofstream(kept) << "[General]\nPaper=A3\n";
    create_symlink("../dotfiles/printer.ini", setup);
    choosePaper("A5", &QDialog::accept);
    ASSERT_TRUE(is_symlink(setup));
    std::ifstream written(kept);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(written), {}), testing::HasSubstr("Paper=A5"));
}

// A PDF goes into the documents folder, or the home folder where there is none, under the report's name;
// never into the data folder that the report was started in, even inside the home folder. A folder that the
// user chose is proposed again for the session's next PDF.
TEST_F(Printing, APdfIsProposedInTheHomeOrDocumentsFolderUnlessTheUserChoseAnother) {
    const std::filesystem::path home = folder.path() / "home";
    const std::filesystem::path data = home / "palvorin data";
    create_directories(data);
    ReportData(data).add({{PEO::NAME, "Ann"}});
    const std::filesystem::path library =
        std::filesystem::path(CWPRINT_PATH).replace_filename("krovanta.txr");
    const printing::Report report = printing::loadReport(library, "report2", core::AllTables());
    const struct Kept {
        QByteArray home = qgetenv("HOME");
        std::filesystem::path working = std::filesystem::current_path();
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() {
            std::filesystem::current_path(working);
            qputenv("HOME", home);
        }
    } kept;
    qputenv("HOME", home.c_str());
    std::filesystem::current_path(data);

    // Answers the file that the print dialog proposes, and prints to `chosen` when there is one.
    const auto print = [&](const std::filesystem::path& chosen = {}) {
        QString proposed;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(window);
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                auto* name = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
                if (!name) {
                    ADD_FAILURE() << "The preview's Print shows no print dialog with a file";
                    if (dialog)
                        dialog->reject();
                    window->close();
                    return;
                }
                proposed = name->text();
                if (!chosen.empty())
                    name->setText(QString::fromStdString(chosen.string()));
                if (name->text().endsWith(".pdf")) {
                    dialog->accept();
                } else {  // a folder: it could not be written
                    dialog->reject();
                    window->close();
                }
            });
            for (QAction* action : window->findChildren<QAction*>()) {
                if (action->text() == "Print")
                    action->trigger();
            }
        });
        printing::preview(printing::compose(report, printing::takeSnapshot(report, data)));
        return proposed.toStdString();
    };
    const std::string title = report.title + ".pdf";
    EXPECT_EQ(print(), (home / title).string());
    EXPECT_TRUE(exists(home / title));
    create_directory(home / "Documents");
    EXPECT_EQ(print(), (home / "Documents" / title).string());
    EXPECT_TRUE(exists(home / "Documents" / title));
    create_directory(home / "Reports");
    EXPECT_EQ(print(home / "Reports" / "mine.pdf"), (home / "Documents" / title).string());
    EXPECT_TRUE(exists(home / "Reports" / "mine.pdf"));
    EXPECT_EQ(print(), (home / "Reports" / title).string());
    EXPECT_EQ(print(home / "Documents" / "again.pdf"), (home / "Reports" / title).string());
    EXPECT_EQ(print(), (home / "Documents" / title).string());
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

// Every refusal closes what it opened: a preview that is asked for the PDF again and again would run out of
// descriptors.
TEST_F(Printing, APdfFileThatIsRefusedLeavesNoDescriptorOpen) {
    const auto openDescriptors = [] {
        const std::filesystem::directory_iterator entries("/proc/self/fd");
        return std::distance(begin(entries), end(entries));
    };
    const std::filesystem::path notes = folder.path() / "notes.txt";
    const std::filesystem::path pipe = folder.path() / "pipe";
    std::ofstream(notes) << "keep";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const printing::Document document{.title = "Title", .date = "Today", .columns = {{"Name"}}, .lines = {}};
    for (const std::filesystem::path& refused :
         {folder.path(), notes, pipe, std::filesystem::path("/dev/ptmx")}) {
        const auto before = openDescriptors();
        EXPECT_THROW(printing::saveAsPdf(document, refused), printing::ReportError) << refused;
        EXPECT_EQ(openDescriptors(), before) << refused;
    }
    std::string kept;
    std::getline(std::ifstream(notes), kept);
    EXPECT_EQ(kept, "keep");
}

}  // namespace
