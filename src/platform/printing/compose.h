// Fills a report with its records.
#pragma once

#include "platform/printing/document.h"
#include "platform/printing/snapshot.h"

namespace printing {

// Dated today. A report without records gets a line that says so.
[[nodiscard]] Document compose(const Report& report, const Snapshot& snapshot);

}  // namespace printing
