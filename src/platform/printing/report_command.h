// The report engine as a program.
#pragma once

#include <string>

#include "platform/printing/report_library.h"

namespace printing {

// The user's settings, which the program that starts the reports keeps too: the name of their folder in the
// user's configuration directory, and the file in it where windows keep their places.
struct UserSettings {
    std::string folder;
    std::string placementFile;
};

// Runs the command line "LIBRARY REPORT [/w | /pdf FILE]" on the data in the current folder, and
// answers the exit code. A relative library name is looked for beside the program.
[[nodiscard]] int runReportCommand(int argc, char** argv, Tables tables, const UserSettings& settings);

}  // namespace printing
