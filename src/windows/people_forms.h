// The forms of team members, organizations, their phones and addresses, and the reference lists.
#pragma once

#include "platform/ui/definition.h"

namespace windows {

[[nodiscard]] ui::WindowDefinition teamMemberForm();
[[nodiscard]] ui::WindowDefinition teamMemberPhoneForm();
[[nodiscard]] ui::WindowDefinition organizationForm();
[[nodiscard]] ui::WindowDefinition organizationPhoneForm();
[[nodiscard]] ui::WindowDefinition addressForm();

[[nodiscard]] ui::WindowDefinition phoneTypeForm();
[[nodiscard]] ui::WindowDefinition addressTypeForm();
[[nodiscard]] ui::WindowDefinition timeCategoryForm();
[[nodiscard]] ui::WindowDefinition functionForm();

}  // namespace windows
