#include "platform/printing/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>
#include <climits>
#include <fstream>
#include <string_view>
#include <tuple>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/printing/page_layout.h"
#include "platform/printing/printer_setup.h"
#include "platform/printing/report_error.h"
#include "platform/ui/ordinary_file.h"

namespace printing {
namespace {

constexpr double MarginMillimetres = 15;
constexpr double PointsPerInch = 72;
// Narrower paper gets smaller print, so that dates and numbers still fit their columns.
constexpr double NarrowestLayout = 510 * UnitsPerPoint;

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

[[nodiscard]] bool render(const Document& document, QPagedPaintDevice& device, int resolution) {
    const QSizeF size = device.pageLayout().paintRect(QPageLayout::Point).size() * UnitsPerPoint;
    const double shrink = std::min(1.0, size.width() / NarrowestLayout);
    const std::vector<Page> pages = layOutPages(document, size / shrink);

    keepFreedMemory();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = shrink * resolution / (PointsPerInch * UnitsPerPoint);
    painter.scale(scale, scale);

    const QPageRanges wanted = device.pageRanges();
    int number = 0;
    bool sheetUsed = false;
    for (const Page& page : pages) {
        if (!wanted.contains(++number) && !wanted.isEmpty())
            continue;
        if (std::exchange(sheetUsed, true) && !device.newPage())
            return false;
        paint(page, painter);
    }
    return painter.end();
}

// A descriptor that closes unless it is handed on.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return descriptor_; }
    [[nodiscard]] int release() { return std::exchange(descriptor_, -1); }
    void reset(int descriptor) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = descriptor;
    }

private:
    int descriptor_;
};

// Read through the descriptor that is written, so that it is the very file that is emptied.
[[nodiscard]] bool beginsAsPdf(int descriptor) {
    constexpr std::string_view PdfSignature = "%PDF-";
    std::string start(PdfSignature.size(), '\0');
    return pread(descriptor, start.data(), start.size(), 0) == std::ssize(start) && start == PdfSignature;
}

// Opens the PDF file here rather than by name when painting begins, so that a pipe that no program reads
// is refused at once instead of waited on, and so that a report replaces only a PDF file: a slip of the
// keyboard must never turn a data file into one. A pipe or a device other than a terminal or a disk
// receives the PDF. A file is opened to be read as well, to see that it is a PDF; a pipe only to be
// written, as one that nobody reads then fails to open.
void openForPdf(const std::filesystem::path& file, QFile& output) {
    if (file.empty())
        throw ReportError("No name was given for the PDF file.");
    const auto refusal = [&](const char* what) { return ReportError("The file " + file.string() + what); };
    constexpr int Flags = O_CREAT | O_NONBLOCK | O_CLOEXEC;
    Descriptor descriptor(::open(file.c_str(), O_RDWR | Flags, 0666));
    if (descriptor.get() < 0 && errno != EISDIR)
        descriptor.reset(::open(file.c_str(), O_WRONLY | Flags, 0666));
    struct stat status {};
    // Closed first: while it is open, it is the pipe's reader.
    if (descriptor.get() >= 0 && fstat(descriptor.get(), &status) == 0 && S_ISFIFO(status.st_mode)) {
        descriptor.reset(-1);
        descriptor.reset(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    std::error_code unknown;
    if (descriptor.get() < 0 && errno == EISDIR)
        throw refusal(" is a folder, so the report was not written.");
    if (descriptor.get() < 0 && is_fifo(std::filesystem::status(file, unknown)))
        throw refusal(" is a pipe that no program reads from, so the report was not written.");
    if (descriptor.get() < 0 || fstat(descriptor.get(), &status) != 0)
        throw refusal(" cannot be written.");
    if (isatty(descriptor.get()))
        throw refusal(" is a terminal, so the report was not written to it.");
    if (S_ISREG(status.st_mode) ? status.st_size > 0 && !beginsAsPdf(descriptor.get())
                                : !S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode))
        throw refusal(" is not a PDF file, so the report was not written over it.");
    // From here on a pipe's slow reader is waited for, as any program that writes into one does.
    if ((S_ISREG(status.st_mode) && ftruncate(descriptor.get(), 0) != 0) ||
        fcntl(descriptor.get(), F_SETFL, fcntl(descriptor.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        throw refusal(" cannot be written.");
    if (!output.open(descriptor.get(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        throw refusal(" cannot be written.");
    std::ignore = descriptor.release();  // the file closes it
}

// The PDF takes the paper, the pages and the title from `setup`.
void writePdf(const Document& document, const QPrinter& setup, const std::filesystem::path& file) {
    QFile output;
    openForPdf(file, output);
    QPdfWriter writer(&output);
    writer.setPageLayout(setup.pageLayout());
    writer.setPageRanges(setup.pageRanges());
    writer.setResolution(setup.resolution());
    writer.setTitle(setup.docName());
    writer.setCreator(setup.creator());
    if (!render(document, writer, setup.resolution()) || !output.flush())
        throw ReportError("The file " + file.string() + " cannot be written.");
}

// Where the folder of the last PDF that the user chose is kept until the session ends.
std::filesystem::path chosenFolderNote() {
    const QString session = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return session.isEmpty() ? std::filesystem::path()
                             : std::filesystem::path(session.toStdString()) / "palvorin-pdf-folder";
}

// The documents folder where the desktop names one, else the home folder. Never the working folder for its
// own sake: it is the data folder, which other stations share.
std::filesystem::path usualPdfFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    if (!documents.empty() && fs::is_directory(documents, error) &&
        !fs::equivalent(documents, fs::current_path(error), error))
        return documents;
    return QDir::homePath().toStdString();
}

// The folder that the user chose for the last PDF of this session, else the usual one.
std::filesystem::path pdfFolder() {
    std::error_code error;
    if (const std::filesystem::path note = chosenFolderNote(); !note.empty()) {
        const auto read = ui::ReadOrdinaryFile(note, PATH_MAX);
        if (const auto* chosen = std::get_if<QByteArray>(&read);
            chosen && std::filesystem::is_directory(chosen->toStdString(), error))
            return chosen->toStdString();
    }
    return usualPdfFolder();
}

std::filesystem::path proposedPdf(const QPrinter& printer) {
    return pdfFolder() / pdfNameFor(printer.docName().toStdString());
}

void noteChosenFolder(const std::filesystem::path& file) {
    const std::filesystem::path note = chosenFolderNote();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path();
    if (note.empty() || folder.empty() || std::filesystem::is_symlink(note, error))
        return;
    if (std::filesystem::equivalent(folder, usualPdfFolder(), error))
        std::filesystem::remove(note, error);
    else
        std::ofstream(note, std::ios::binary | std::ios::trunc) << folder.string();
}

}  // namespace

std::unique_ptr<QPrinter> reportPrinter(const Document& document) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    applyPrinterSetup(*printer);
    printer->setDocName(QString::fromStdString(document.title));
    printer->setPageMargins(QMarginsF() + MarginMillimetres, QPageLayout::Millimeter);
    return printer;
}

void printOn(const Document& document, QPrinter& printer) {
    if (!render(document, printer, printer.resolution()) || printer.printerState() == QPrinter::Error)
        throw ReportError("The report cannot be sent to the printer " + printer.printerName().toStdString() +
                          ".");
}

// For a PDF, the report's name in the folder above.
bool printByDialog(const Document& document, const QPrinter& previewed, QWidget& owner) {
    const std::unique_ptr<QPrinter> printer = reportPrinter(document);
    QPrinter& target = *printer;
    target.setPageLayout(previewed.pageLayout());
    const QString printerName = target.printerName();
    target.setOutputFileName(QString::fromStdString(proposedPdf(target).string()));
    if (!printerName.isEmpty()) {
        target.setOutputFormat(QPrinter::NativeFormat);
        target.setPrinterName(printerName);
    }
    QPrintDialog choice(&target, &owner);
    if (choice.exec() != QDialog::Accepted)
        return false;
    try {
        if (target.outputFormat() == QPrinter::PdfFormat) {
            const std::filesystem::path file = target.outputFileName().toStdString();
            writePdf(document, target, file);
            noteChosenFolder(file);
        } else {
            printOn(document, target);
        }
        return true;
    } catch (const ReportError& refusal) {
        QMessageBox::critical(&owner, target.docName(), QString::fromUtf8(refusal.what()));
        return false;
    }
}

// A run of refused characters becomes a dash, which keeps the blanks around it: "Members: Alpha" gives
// "Members - Alpha", and "A/B" gives "A-B".
std::string pdfNameFor(std::string_view title) {
    constexpr char Extension[] = ".pdf";
    // In bytes, as file systems count them, with the extension.
    constexpr qsizetype LongestName = 255;
    const auto refused = [](QChar character) {
        return QStringView(uR"(\/:*?"<>|)").contains(character) ||
               character.category() == QChar::Other_Control;
    };
    const auto withoutTrailing = [](QString& name, QStringView characters) {
        while (!name.isEmpty() && characters.contains(name.back()))
            name.chop(1);
    };
    const QString text = QString::fromUtf8(title.data(), std::ssize(title));
    QString name;
    for (qsizetype at = 0; at < text.size();) {
        if (!refused(text[at])) {
            name += text[at++];
            continue;
        }
        bool spaced = name.endsWith(' ');
        while (at < text.size() && (refused(text[at]) || text[at] == ' '))
            spaced = text[at++] == ' ' || spaced;
        withoutTrailing(name, u" ");
        name += spaced ? " - " : "-";
    }
    name = name.trimmed();
    while (name.toUtf8().size() + std::ssize(Extension) - 1 > LongestName)
        name.chop(name.back().isLowSurrogate() ? 2 : 1);
    withoutTrailing(name, u". ");
    if (name.isEmpty() || name.startsWith('.'))
        name.prepend("Report");
    return (name + Extension).toStdString();
}

void print(const Document& document) {
    const std::unique_ptr<QPrinter> printer = reportPrinter(document);
    if (printer->printerName().isEmpty())
        throw ReportError("No printer is installed. The preview (/w) can print the report to a PDF file.");
    printOn(document, *printer);
}

void saveAsPdf(const Document& document, const std::filesystem::path& file) {
    writePdf(document, *reportPrinter(document), file);
}

}  // namespace printing
