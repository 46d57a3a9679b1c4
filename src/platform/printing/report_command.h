// The report engine as a program.
#pragma once

#include "platform/printing/report_library.h"

namespace printing {

// Runs the command line "LIBRARY REPORT [/w | /pdf FILE]" on the data in the current folder, and
// answers the exit code. A relative library name is looked for beside the program.
[[nodiscard]] int runReportCommand(int argc, char** argv, Tables tables);

}  // namespace printing
