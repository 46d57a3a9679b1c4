// cwprint: prints or previews one report of a report library.
#include "core/dictionary/dictionary.h"
#include "platform/help/help.h"
#include "platform/printing/report_command.h"

int main(int argc, char** argv) {
    help::SetHelpFile("KROVANTA.HLP");
    return printing::runReportCommand(argc, argv, core::AllTables());
}
