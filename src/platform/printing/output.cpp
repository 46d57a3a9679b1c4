#include "platform/printing/output.h"

#include <QAction>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/help/help.h"
#include "platform/printing/page_layout.h"
#include "platform/printing/printer_setup.h"
#include "platform/printing/report_error.h"

namespace printing {
namespace {

constexpr double MarginMillimetres = 15;
constexpr double PointsPerInch = 72;
// Narrower paper gets smaller print, so that dates and numbers still fit their columns.
constexpr double NarrowestLayout = 510 * UnitsPerPoint;
constexpr double PreviewShareOfScreen = 0.8;
// The help's topic on reports.
constexpr char PreviewHelpKeyword[] = "Reports";

class ReportPrinter : public QPrinter {
public:
    explicit ReportPrinter(const Document& document) : QPrinter(QPrinter::HighResolution) {
        applyPrinterSetup(*this);
        setDocName(QString::fromStdString(document.title));
        setPageMargins(QMarginsF() + MarginMillimetres, QPageLayout::Millimeter);
    }
};

// Compressing a page borrows a few hundred kilobytes. Handing them back to the system after every page
// makes a long report half as slow again.
void keepFreedMemory() {
#ifdef __GLIBC__
    constexpr int KeptBytes = 16 << 20;
    mallopt(M_TRIM_THRESHOLD, KeptBytes);
#endif
}

void paint(const Page& page, QPainter& painter) {
    for (const Fill& fill : page.fills)
        painter.fillRect(fill.area, QColor(fill.colour));
    for (const PlacedText& placed : page.texts) {
        painter.setFont(placed.font);
        painter.setLayoutDirection(placed.direction);
        painter.drawText(placed.start, placed.text);
    }
}

[[nodiscard]] bool render(const Document& document, QPrinter& printer) {
    const QSizeF size = printer.pageLayout().paintRect(QPageLayout::Point).size() * UnitsPerPoint;
    const double shrink = std::min(1.0, size.width() / NarrowestLayout);
    const std::vector<Page> pages = layOutPages(document, size / shrink);

    keepFreedMemory();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = shrink * printer.resolution() / (PointsPerInch * UnitsPerPoint);
    painter.scale(scale, scale);

    const QPageRanges wanted = printer.pageRanges();
    int number = 0;
    bool sheetUsed = false;
    for (const Page& page : pages) {
        if (!wanted.contains(++number) && !wanted.isEmpty())
            continue;
        if (std::exchange(sheetUsed, true) && !printer.newPage())
            return false;
        paint(page, painter);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// A report replaces only a PDF file, so that a slip of the keyboard never turns a data file into one.
std::optional<std::string> refusalToReplace(const QPrinter& printer) {
    const std::filesystem::path file = printer.outputFileName().toStdString();
    std::error_code missing;
    if (file.empty() || !std::filesystem::exists(file, missing))
        return std::nullopt;
    constexpr std::string_view PdfSignature = "%PDF-";
    std::string start(PdfSignature.size(), '\0');
    std::ifstream(file, std::ios::binary).read(start.data(), std::streamsize(start.size()));
    if (std::filesystem::is_regular_file(file, missing) && start == PdfSignature)
        return std::nullopt;
    return "The file " + file.string() + " is not a PDF file, so the report was not written over it.";
}

std::string failureText(const QPrinter& printer) {
    if (printer.outputFileName().isEmpty())
        return "The report cannot be sent to the printer " + printer.printerName().toStdString() + ".";
    return "The file " + printer.outputFileName().toStdString() + " cannot be written.";
}

}  // namespace

void print(const Document& document) {
    ReportPrinter printer(document);
    if (printer.printerName().isEmpty())
        throw ReportError("No printer is installed. The preview (/w) can print the report to a PDF file.");
    if (!render(document, printer))
        throw ReportError(failureText(printer));
}

void saveAsPdf(const Document& document, const std::filesystem::path& file) {
    ReportPrinter printer(document);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (const std::optional<std::string> refusal = refusalToReplace(printer))
        throw ReportError(*refusal);
    if (!render(document, printer))
        throw ReportError(failureText(printer));
}

void preview(const Document& document) {
    ReportPrinter printer(document);
    QPrintPreviewDialog window(&printer, nullptr, Qt::Window);
    window.setWindowTitle(printer.docName() + " - Print Preview");
    window.resize(window.screen()->availableSize() * PreviewShareOfScreen);
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested, &window, [&](QPrinter* target) {
        if (const std::optional<std::string> refusal = refusalToReplace(*target))
            QMessageBox::critical(&window, printer.docName(), QString::fromStdString(*refusal));
        else if (!render(document, *target))
            QMessageBox::critical(&window, printer.docName(), QString::fromStdString(failureText(*target)));
    });
    // A whole page is too small to read on a laptop's screen; its width is not. The dialog's own action
    // keeps its toolbar showing the choice.
    if (auto* fitWidth = window.findChild<QAction*>("fitWidthAction"))
        fitWidth->trigger();
    QObject::connect(new QShortcut(QKeySequence::HelpContents, &window), &QShortcut::activated, &window,
                     [] { help::showTopic(PreviewHelpKeyword); });
    window.exec();
}

}  // namespace printing
