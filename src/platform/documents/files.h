// Documents as files. Every failure is thrown as a Problem.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/documents/image.h"

namespace documents {

// A name that stays inside its folder and hides nothing, with the extension kept.
[[nodiscard]] std::string safeFileName(std::string_view storedName);

void requireStorable(std::string_view name, std::size_t size);

[[nodiscard]] std::string readFile(const std::filesystem::path& file);

// Writes a new file that only this user can reach and nobody can execute. It goes when the program ends.
[[nodiscard]] std::filesystem::path writePrivateFile(const Document& document);

}  // namespace documents
