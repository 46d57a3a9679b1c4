// Where a finished report goes. Each uses the printer and paper of the printer set-up, and needs a
// QApplication.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printing/document.h"

class QPrinter;
class QWidget;

namespace printing {

// These throw ReportError.
void print(const Document& document);
void saveAsPdf(const Document& document, const std::filesystem::path& file);

// The printer and paper of the printer set-up, named by the report's title.
[[nodiscard]] std::unique_ptr<QPrinter> reportPrinter(const Document& document);

// Paints the report on `printer`, whatever that sends it to. Throws ReportError.
void printOn(const Document& document, QPrinter& printer);

// Asks where to print the report, on the paper and the pages of `previewed` but on a printer of its own, and
// prints it there. A PDF goes through the checks of saveAsPdf; what they refuse is shown over `owner`.
// Answers whether the report was printed.
bool printByDialog(const Document& document, const QPrinter& previewed, QWidget& owner);

// The report's title as the name of a PDF file, without what common file systems refuse in a name.
[[nodiscard]] std::string pdfNameFor(std::string_view title);

}  // namespace printing
