/*
 * Prepares help before calling Main, whose event loop holds this thread until the frame closes.
 */
#include "core/frame/program_main.h"

#include "core/placement.h"
#include "core/procedures.h"
#include "platform/help/help.h"
#include "platform/ui/program.h"

void ProgramMain() {
    help::SetHelpFile("KROVANTA.HLP");
    help::KeepPlacementIn(std::string(core::SettingsFile));
    ui::setHelpHandler(help::showTopic);
    Main();
}
