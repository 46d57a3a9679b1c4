// The program's help. Each call shows the help viewer and returns at once; when the help file cannot
// be read, the viewer says so.
#pragma once

#include <string>
#include <string_view>

namespace help {

// A relative name is looked for beside the program. Shows nothing.
void SetHelpFile(std::string name);

// The help window keeps its place in that settings file, as the program's windows keep theirs.
void KeepPlacementIn(std::string settingsFile);

void showContents();
void showSearch();
void showHelpOnHelp();

// Shows the contents when no topic has that keyword.
void showTopic(std::string_view keyword);

}  // namespace help
