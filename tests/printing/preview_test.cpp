#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "platform/help/help.h"
#include "platform/printing/compose.h"
#include "platform/printing/output.h"
#include "platform/printing/preview.h"
#include "platform/printing/printer_setup.h"
#include "platform/printing/report_error.h"
#include "platform/ui/settings.h"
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

    // Shows the preview of the report on the data of `data`, and runs `inside` once it is open.
    void preview(const char* name, const std::filesystem::path& data,
                 const std::function<void(QDialog& window)>& inside, const std::string& placementFile = {}) {
        const std::filesystem::path library =
            std::filesystem::path(CWPRINT_PATH).replace_filename("krovanta.txr");
        const printing::Report report = printing::loadReport(library, name, core::AllTables());
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(window && window->objectName() == "Preview");
            inside(*window);
        });
        printing::preview(printing::compose(report, printing::takeSnapshot(report, data)), placementFile);
    }

    // Presses the preview's Print, and runs `answer` on the dialog that asks where to, or on none.
    static void print(QDialog& window, const std::function<void(QPrintDialog* dialog)>& answer) {
        QTimer::singleShot(
            0, [answer] { answer(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())); });
        window.findChild<QAction*>("Print")->trigger();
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
    int pages = 0;
    QPageSize::PageSizeId paper = QPageSize::Custom;
    preview("report2", folder.path(), [&](QDialog& window) {
        pages = window.findChild<QPrintPreviewWidget*>()->pageCount();
        EXPECT_NO_THROW(otherStation.add({{PEO::NAME, "Bob"}}));
        print(window, [&](QPrintDialog* dialog) {
            ASSERT_TRUE(dialog);
            paper = dialog->printer()->pageLayout().pageSize().id();
            dialog->reject();
            window.close();
        });
    });
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(paper, QPageSize::A5);
}

TEST_F(Printing, ThePreviewOpensAtThePagesWidthAndItsHelpIsOnReports) {
    help::SetHelpFile("KROVANTA.HLP");
    QString helpShown;
    preview("report2", folder.path(), [&](QDialog& window) {
        EXPECT_EQ(window.findChild<QPrintPreviewWidget*>()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);
        if (const QWidget* help = window.findChild<QWidget*>("Help"); help && help->isVisible())
            helpShown = help->windowTitle();
        window.close();
    });
    EXPECT_EQ(helpShown, "Reports and printing - Help");
}

// Closed where the user left it, it opens there again; a place off the screen is brought back onto it.
TEST_F(Printing, ThePreviewOpensWhereItWasLeftAndOnTheScreen) {
    constexpr char File[] = "VORN5.INI";
    QRect left;
    preview(
        "report2", folder.path(),
        [&](QDialog& window) {
            window.setGeometry(window.geometry().adjusted(31, 17, -120, -90));
            left = window.geometry();
            window.close();
        },
        File);
    QRect back;
    const auto reopen = [&] {
        preview(
            "report2", folder.path(),
            [&](QDialog& window) {
                back = window.geometry();
                window.close();
            },
            File);
    };
    reopen();
    EXPECT_LE((back.topLeft() - left.topLeft()).manhattanLength(), 2) << back.x() << ", " << back.y();
    EXPECT_LE(std::abs(back.width() - left.width()) + std::abs(back.height() - left.height()), 2);

    ui::WriteWindowPlacement("Preview", {{30000, 30000, 400, 300}, false}, File);
    reopen();
    EXPECT_TRUE(QApplication::primaryScreen()->availableGeometry().contains(back));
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
// user chose is proposed again for the session's next PDF. What the print dialog lets through, the checks
// of a PDF file refuse all the same: a file that is no PDF is left as it is, and the preview stays open.
TEST_F(Printing, APdfIsProposedInTheHomeOrDocumentsFolderUnlessTheUserChoseAnother) {
    const std::filesystem::path home = folder.path() / "home";
    const std::filesystem::path data = home / "palvorin data";
    create_directories(data);
    ReportData(data).add({{PEO::NAME, "Ann"}});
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

    // Answers the file that the print dialog proposes, and prints to `chosen` when there is one; answers
    // too what the preview then says, and whether it stays open.
    struct Printed {
        std::string proposed;
        QString said;
        bool stays = false;
    };
    const auto printTo = [&](const std::filesystem::path& chosen = {}) {
        Printed printed;
        preview("report2", data, [&](QDialog& window) {
            print(window, [&](QPrintDialog* dialog) {
                auto* name = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
                if (!name) {
                    ADD_FAILURE() << "The preview's Print shows no print dialog with a file";
                    if (dialog)
                        dialog->reject();
                    window.close();
                    return;
                }
                printed.proposed = name->text().toStdString();
                if (!chosen.empty())
                    name->setText(QString::fromStdString(chosen.string()));
                QTimer::singleShot(0, &window, [&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        printed.said = box->text();
                        box->accept();
                    }
                    QTimer::singleShot(0, &window, [&] {
                        printed.stays = window.isVisible();
                        window.close();
                    });
                });
                if (name->text().endsWith(".pdf"))
                    dialog->accept();
                else  // a folder: it could not be written
                    dialog->reject();
            });
        });
        return printed;
    };
    const std::string title = "Team Members - Alpha Listing.pdf";
    EXPECT_EQ(printTo().proposed, (home / title).string());
    EXPECT_TRUE(exists(home / title));
    create_directory(home / "Documents");
    EXPECT_EQ(printTo().proposed, (home / "Documents" / title).string());
    EXPECT_TRUE(exists(home / "Documents" / title));
    create_directory(home / "Reports");
    EXPECT_EQ(printTo(home / "Reports" / "mine.pdf").proposed, (home / "Documents" / title).string());
    EXPECT_TRUE(exists(home / "Reports" / "mine.pdf"));
    EXPECT_EQ(printTo().proposed, (home / "Reports" / title).string());
    EXPECT_EQ(printTo(home / "Documents" / "again.pdf").proposed, (home / "Reports" / title).string());
    EXPECT_EQ(printTo().proposed, (home / "Documents" / title).string());
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();

    const std::filesystem::path notes = home / "notes.pdf";
    std::ofstream(notes) << "keep";
    const Printed refused = printTo(notes);
    EXPECT_EQ(refused.said.toStdString(),
              "The file " + notes.string() + " is not a PDF file, so the report was not written over it.");
    EXPECT_TRUE(refused.stays);
    std::string left;
    std::getline(std::ifstream(notes), left);
    EXPECT_EQ(left, "keep");
}

// The report's title names the PDF without what common file systems refuse in a name.
TEST(PdfName, LeavesOutWhatFileSystemsRefuse) {
    const std::pair<std::string, std::string> names[] = {
        {"Team Members: Alpha Listing", "Team Members - Alpha Listing.pdf"},
        {"A/B\\C", "A-B-C.pdf"},
        {"Why? <Because> \"quoted\" * | end", "Why - Because - quoted - end.pdf"},
        {"Tab\tand\nlines\x7f", "Tab-and-lines-.pdf"},
        {"Dots and spaces. . .  ", "Dots and spaces.pdf"},
        {"", "Report.pdf"},
        {"...", "Report.pdf"},
        {".hidden", "Report.hidden.pdf"},
        {"Größe 😀", "Größe 😀.pdf"},
    };
    for (const auto& [title, name] : names)
        EXPECT_EQ(printing::pdfNameFor(title), name) << title;
    const std::string longest = printing::pdfNameFor(std::string(300, 'x') + "😀");
    EXPECT_EQ(longest, std::string(251, 'x') + ".pdf");
    EXPECT_EQ(printing::pdfNameFor(std::string(250, 'x') + "😀😀"), std::string(250, 'x') + ".pdf");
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
