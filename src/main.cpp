/*
 * Hands ProgramMain to a ui::Program and exits with what its run() returns.
 */
#include "core/frame/program_main.h"
#include "core/placement.h"
#include "platform/ui/program.h"

int main(int argc, char** argv) {
    ui::Program program(std::string(core::SettingsFolder), argc, argv);
    return program.run(ProgramMain);
}
