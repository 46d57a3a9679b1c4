// The icons that list rows can show.
#pragma once

#include <QIcon>
#include <string_view>

namespace ui {

// "~diskcopy.ico" is a disk and "~new.ico" a fresh sheet; any other name gives a null icon.
[[nodiscard]] QIcon listIcon(std::string_view name);

}  // namespace ui
