#include "core/frame/program_main.h"
#include "platform/ui/program.h"

int main(int argc, char** argv) {
    ui::Program program("palvorin", argc, argv);
    return program.run(ProgramMain);
}
