// The icon of the program's windows.
#pragma once

#include <QIcon>

namespace ui {

// A small plan of staggered bars, as phases lie over time.
[[nodiscard]] QIcon programIcon();

}  // namespace ui
