// Where a finished report goes. Each uses the printer and paper of the printer set-up, and needs a
// QApplication.
#pragma once

#include <filesystem>

#include "platform/printing/document.h"

namespace printing {

// These throw ReportError.
void print(const Document& document);
void saveAsPdf(const Document& document, const std::filesystem::path& file);

// Returns when the user has printed the report or closed the window.
void preview(const Document& document);

}  // namespace printing
