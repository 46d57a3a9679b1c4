// cwprint: prints or previews one report of a report library.
#include "core/dictionary/dictionary.h"
#include "core/placement.h"
#include "platform/help/help.h"
#include "platform/printing/report_command.h"

int main(int argc, char** argv) {
    help::SetHelpFile("KROVANTA.HLP");
    help::KeepPlacementIn(std::string(core::SettingsFile));
    return printing::runReportCommand(argc, argv, core::AllTables(),
                                      {std::string(core::SettingsFolder), std::string(core::SettingsFile)});
}
