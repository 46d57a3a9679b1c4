// cwprint: prints or previews one report of a report library.
#include "core/dictionary/dictionary.h"
#include "platform/printing/report_command.h"

int main(int argc, char** argv) {
    return printing::runReportCommand(argc, argv, core::AllTables());
}
