// Documents to and from the desktop's clipboard. Every failure is thrown as a Problem.
#pragma once

#include <optional>
#include <string>

#include "platform/documents/image.h"

namespace documents {

// The image of a copied file, or else of a copied picture, rich text or plain text.
[[nodiscard]] std::optional<std::string> imageFromClipboard();

// As a file for file managers, and under its own type for other applications.
void putOnClipboard(const Document& document);

}  // namespace documents
