// The windows of one list each: the browse windows and the select lists.
#pragma once

#include "platform/ui/definition.h"

namespace windows {

[[nodiscard]] ui::WindowDefinition browseProjects();
[[nodiscard]] ui::WindowDefinition browsePeople();
[[nodiscard]] ui::WindowDefinition browseOrganizations();
[[nodiscard]] ui::WindowDefinition browsePhoneTypes();
[[nodiscard]] ui::WindowDefinition browseAddressTypes();
[[nodiscard]] ui::WindowDefinition browseTimeCategories();
[[nodiscard]] ui::WindowDefinition browseFunctions();

[[nodiscard]] ui::WindowDefinition selectPeople();
[[nodiscard]] ui::WindowDefinition selectOrganizations();
[[nodiscard]] ui::WindowDefinition selectPhoneTypes();
[[nodiscard]] ui::WindowDefinition selectAddressTypes();
[[nodiscard]] ui::WindowDefinition selectTimeCategories();
[[nodiscard]] ui::WindowDefinition selectFunctions();

// The button of the team members' window that shows the organizations.
inline constexpr const char* OrganizationsButton = "Organizations";

}  // namespace windows
