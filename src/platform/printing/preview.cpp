/*
 * Shows a composed report in a window of its own, where the user turns pages, zooms, changes the
 * orientation and prints. One QPrinter serves both the preview widget and the print dialog, so an
 * orientation chosen in the toolbar already stands on the printer that is printed with. The widget
 * asks for its pages by a signal, which is answered by drawing the document on the printer it
 * hands over. The window only refers to the document, which therefore has to outlive it; the
 * blocking call in preview sees to that.
 */
#include "platform/printing/preview.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <functional>

#include "platform/help/help.h"
#include "platform/printing/output.h"
#include "platform/printing/report_error.h"
#include "platform/ui/desktop.h"

namespace printing {
namespace {

constexpr double ShareOfScreen = 0.8;
constexpr char PlacementSection[] = "Preview";
// The help's topic on reports.
constexpr char HelpKeyword[] = "Reports";

class PreviewWindow : public QDialog {
public:
    // Members are initialized in the order of their declaration, so printer_ has to be declared
    // before pages_, which is built on it and does not own it.
    PreviewWindow(const Document& document, std::string placementFile)
        : QDialog(nullptr, Qt::Window),
          document_(document),
          placementFile_(std::move(placementFile)),
          printer_(reportPrinter(document)),
          pages_(new QPrintPreviewWidget(printer_.get(), this)),
          pageNumber_(new QLabel(this)) {
        setObjectName("Preview");
        setAccessibleName(objectName());
        setWindowTitle(printer_->docName() + " - Print Preview");
        pages_->setObjectName("Pages");
        pages_->setAccessibleName("Pages");
        pageNumber_->setObjectName("Page");
        // Connected before the window shows, as the widget asks for its pages then. It asks again
        // after a change of orientation, so paint runs more than once and has to draw the whole
        // document each time.
        connect(pages_, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paint);
        connect(pages_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showPageNumber);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->setSpacing(0);
        layout->addWidget(tools());
        layout->addWidget(pages_);
        connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
                [] { help::showTopic(HelpKeyword); });
        place();
        // A whole page is too small to read on a laptop's screen; its width is not.
        pages_->fitToWidth();
    }

protected:
    // The print button, Escape and the title bar's button all end in hiding the window, whereas
    // accept and reject deliver no close event. The place is therefore written here.
    void hideEvent(QHideEvent* event) override {
        QDialog::hideEvent(event);
        ui::WriteDesktopPlace(PlacementSection, *this, placementFile_);
    }

private:
    QToolBar* tools() {
        struct Tool {
            const char* name;  // none for a separator
            const char* text;
            const char* icon;  // of the desktop's theme, which may have none
            QKeySequence keys;
            std::function<void()> act;
        };
        const Tool tools[] = {
            {"Print", "Print", "document-print", QKeySequence::Print, [this] { printReport(); }},
            {},
            {"FitWidth", "Fit width", "zoom-fit-width", {}, [this] { pages_->fitToWidth(); }},
            {"FitPage", "Fit page", "zoom-fit-best", {}, [this] { pages_->fitInView(); }},
            {"ZoomIn", "Zoom in", "zoom-in", QKeySequence::ZoomIn, [this] { pages_->zoomIn(); }},
            {"ZoomOut", "Zoom out", "zoom-out", QKeySequence::ZoomOut, [this] { pages_->zoomOut(); }},
            {},
            {"Portrait", "Portrait", "", {}, [this] { pages_->setPortraitOrientation(); }},
            {"Landscape", "Landscape", "", {}, [this] { pages_->setLandscapeOrientation(); }},
            {},
            {"FirstPage", "First page", "go-first", Qt::Key_Home, [this] { pages_->setCurrentPage(1); }},
            {"PreviousPage", "Previous page", "go-previous", Qt::Key_PageUp, [this] { turn(-1); }},
            {"NextPage", "Next page", "go-next", Qt::Key_PageDown, [this] { turn(1); }},
            {"LastPage", "Last page", "go-last", Qt::Key_End,
             [this] { pages_->setCurrentPage(pages_->pageCount()); }},
        };
        auto* bar = new QToolBar(this);
        bar->setObjectName("Tools");
        for (const Tool& tool : tools) {
            if (!tool.name) {
                bar->addSeparator();
                continue;
            }
            // An icon that the theme lacks comes back null, and the tool button then shows the
            // text.
            QAction* action = bar->addAction(QIcon::fromTheme(tool.icon), tool.text);
            action->setObjectName(tool.name);
            action->setShortcut(tool.keys);
            // The connection keeps its own copy of the function, so the table may go when this
            // method returns.
            connect(action, &QAction::triggered, this, tool.act);
        }
        bar->addWidget(pageNumber_);
        return bar;
    }

    // Needs no check of the range, since the widget ignores a page that does not exist: on page 1,
    // turn(-1) asks for page 0 and the view stays.
    void turn(int pages) { pages_->setCurrentPage(pages_->currentPage() + pages); }

    void showPageNumber() {
        pageNumber_->setText(
            QString("  Page %1 of %2  ").arg(pages_->currentPage()).arg(pages_->pageCount()));
    }

    // Called from within Qt, through which an exception must not pass, so a refusal is shown here
    // and the window stays open.
    void paint(QPrinter* target) {
        try {
            printOn(document_, *target);
        } catch (const ReportError& refusal) {
            QMessageBox::critical(this, printer_->docName(), QString::fromUtf8(refusal.what()));
        }
    }

    // The preview closes once the report is printed.
    void printReport() {
        // A false answer leaves the preview open as it was. Accepting ends exec and hides the
        // window, which also stores its place.
        if (printByDialog(document_, *printer_, *this))
            accept();
    }

    // Where the user left it, kept on the screen; else over most of the screen.
    void place() {
        const QRect screen = this->screen()->availableGeometry();
        // Room above for the desktop's title bar, which is not known before the window shows.
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const std::optional<ui::DesktopPlace> saved = ui::ReadDesktopPlace(
            PlacementSection, placementFile_, screen.adjusted(0, titleBar, 0, 0), minimumSizeHint());
        if (!saved) {
            // On an available area of 1920 by 1080 this gives 1536 by 864.
            resize(screen.size() * ShareOfScreen);
            return;
        }
        // Set for a maximized window too, so that it has this place to return to when the user
        // restores it.
        setGeometry(saved->place);
        if (saved->maximized)
            setWindowState(Qt::WindowMaximized);
    }

    const Document& document_;
    std::string placementFile_;
    std::unique_ptr<QPrinter> printer_;
    // Owned by the window.
    QPrintPreviewWidget* pages_;
    QLabel* pageNumber_;
};

}  // namespace

void preview(const Document& document, const std::string& placementFile) {
    PreviewWindow window(document, placementFile);
    window.exec();
}

}  // namespace printing
