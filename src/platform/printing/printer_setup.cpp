/*
 * Keeps the user's printer and paper in an ini file and puts them on a QPrinter. The dialog offers
 * the installed printers and a fixed list of papers, marks the present choice and writes both
 * entries when it is accepted. Setting up a printer reads the same entries and checks them against
 * the same lists. Both ways go through storedSetup, and when it yields nothing, reading finds no
 * choice and writing is left out.
 */
#include "platform/printing/printer_setup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/ui/settings.h"

namespace printing {
namespace {

constexpr char PrinterEntry[] = "Printer";
constexpr char PaperEntry[] = "Paper";
// Both what the dialog offers and what applyPrinterSetup accepts from the file, which holds a
// paper's key rather than its number in the enumeration.
constexpr QPageSize::PageSizeId Papers[] = {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                            QPageSize::A3, QPageSize::A5,     QPageSize::Tabloid};

// Where the settings of the organization "palvorin" and its application "printer" are kept.
std::filesystem::path setupFile() {
    // The generic location does not depend on the application's name, so programs with different
    // names share the file.
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()) /
           "palvorin" / "printer.ini";
}

// None when something else is in the file's place: QSettings would wait on a pipe, and read a file of any
// length.
std::unique_ptr<QSettings> storedSetup() {
    const std::filesystem::path file = setupFile();
    if (!ui::IsSettingsFile(file))
        return nullptr;
    return std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
}

QVariant stored(const char* entry) {
    const std::unique_ptr<QSettings> setup = storedSetup();
    return setup ? setup->value(entry) : QVariant();
}

class SetupDialog : public QDialog {
public:
    explicit SetupDialog(QWidget* owner)
        : QDialog(owner), printers_(new QComboBox(this)), papers_(new QComboBox(this)) {
        setObjectName("PrintSetup");
        setWindowTitle("Print Setup");
        // The dialog deletes itself after closing, and openDialog then becomes null by itself.
        setAttribute(Qt::WA_DeleteOnClose);
        printers_->setObjectName(PrinterEntry);
        papers_->setObjectName(PaperEntry);
        offerChoices();

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* form = new QFormLayout(this);
        form->addRow("&Printer:", printers_);
        form->addRow("P&aper:", papers_);
        form->addRow(buttons);
        form->setSizeConstraint(QLayout::SetFixedSize);
    }

    void accept() override {
        // The settings object writes its entries to the file at the latest when it is destroyed,
        // at the end of this block.
        if (const std::unique_ptr<QSettings> setup = storedSetup()) {
            setup->setValue(PrinterEntry, printers_->currentData());
            setup->setValue(PaperEntry, papers_->currentData());
        }
        QDialog::accept();
    }

private:
    void offerChoices() {
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        printers_->addItem(installed.isEmpty() ? "None installed (PDF files only)" : "The default printer",
                           QString());
        for (const QString& name : installed)
            printers_->addItem(name, name);
        // findData answers -1 for a printer that was never chosen or is no longer installed, and
        // max turns that into 0, the first item, which carries no printer's name.
        printers_->setCurrentIndex(std::max(0, printers_->findData(stored(PrinterEntry))));

        // Set up as a report's printer would be, so that the list marks the paper in force: the
        // stored one, or else the printer's own. One that is not in Papers marks the first entry,
        // A4.
        QPrinter current;
        applyPrinterSetup(current);
        for (const QPageSize::PageSizeId paper : Papers)
            papers_->addItem(QPageSize::name(paper), QPageSize::key(paper));
        const QString currentPaper = QPageSize::key(current.pageLayout().pageSize().id());
        papers_->setCurrentIndex(std::max(0, papers_->findData(currentPaper)));
    }

    QComboBox* printers_;
    QComboBox* papers_;
};

QPointer<SetupDialog> openDialog;

}  // namespace

void showPrinterSetup() {
    // A closed dialog lives on until the event loop deletes it, so the pointer alone does not tell
    // whether there is a dialog to raise.
    if (!openDialog || !openDialog->isVisible()) {
        openDialog = new SetupDialog(QApplication::activeWindow());
        openDialog->open();
    }
    openDialog->raise();
}

void applyPrinterSetup(QPrinter& printer) {
    const std::unique_ptr<QSettings> setup = storedSetup();
    if (!setup)
        return;
    const QString name = setup->value(PrinterEntry).toString();
    // The printer goes before the paper, because a change of printer can change the page size.
    if (QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);
    const QString chosenPaper = setup->value(PaperEntry).toString();
    for (const QPageSize::PageSizeId paper : Papers) {
        if (QPageSize::key(paper) == chosenPaper)
            printer.setPageSize(QPageSize(paper));
    }
}

}  // namespace printing
