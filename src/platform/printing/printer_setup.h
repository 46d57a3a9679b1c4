// The choice of printer and paper, kept in the user's configuration folder for the report engine.
#pragma once

class QPrinter;

namespace printing {

// Shows the dialog and returns at once; its OK button stores the choice.
void showPrinterSetup();

// Sets the stored printer and paper. What was never chosen, or has gone, stays at the system's default.
void applyPrinterSetup(QPrinter& printer);

}  // namespace printing
