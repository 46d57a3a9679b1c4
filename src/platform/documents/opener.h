// Hands a file to the desktop's application for its type.
#pragma once

#include <filesystem>

namespace documents {

// The calling window thread waits for the desktop's answer while the others run. Throws a Problem.
void openInApplication(const std::filesystem::path& file);

}  // namespace documents
