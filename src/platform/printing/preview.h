// The preview of a report: its pages, which the user prints or writes into a PDF file.
#pragma once

#include <string>

#include "platform/printing/document.h"

namespace printing {

// Returns when the user has printed the report or closed the window. Needs a QApplication. The window opens
// where it was last closed, as kept in the settings file `placementFile`, unless that is empty.
void preview(const Document& document, const std::string& placementFile = {});

}  // namespace printing
