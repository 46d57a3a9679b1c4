#pragma once

#include <string>

#include "core/dictionary/families.h"
#include "platform/ui/definition.h"

namespace windows {

// What differs between the eight windows of dated updates.
struct DatedUpdateWindow {
    std::string title;
    std::string detailsTab = "Update Details";
    std::string detailsPrompt = "update details:";
    std::string datePrompt = "Update Date:";
    std::string summaryPrompt = "Update Summary:";
    bool detailsFirst = true;
    bool scrollBar = true;
};

[[nodiscard]] ui::WindowDefinition datedUpdateForm(const core::DatedUpdates& updates,
                                                   const DatedUpdateWindow& window);

}  // namespace windows
