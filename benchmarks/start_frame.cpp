// What start_bench measures: the whole program, until its frame is shown.
#include "core/frame/program_main.h"
#include "exit_when_shown.h"
#include "platform/ui/program.h"

int main(int argc, char** argv) {
    ui::Program program("palvorin", argc, argv);
    ExitWhenShown exit;
    return program.run(ProgramMain);
}
