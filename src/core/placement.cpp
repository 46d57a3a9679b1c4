/*
 * Keeps window placements in one settings file, with a section for each name. Restoring reads the
 * section and applies as much of it as the kind of window allows, and a missing section leaves the
 * window as it opened. Saving writes the restored place together with the maximized state, so that
 * a maximized window still has a normal size to return to.
 */
#include "core/placement.h"

#include "platform/ui/frame.h"
#include "platform/ui/settings.h"
#include "platform/ui/window.h"

namespace core {
namespace {

std::optional<ui::WindowPlacement> readPlacement(std::string_view section) {
    return ui::ReadWindowPlacement(section, SettingsFile);
}

void writePlacement(std::string_view section, const ui::WindowPlacement& placement) {
    ui::WriteWindowPlacement(section, placement, SettingsFile);
}

}  // namespace

void RestoreWindowPlacement(ui::Window& window, const ui::WindowDefinition& definition) {
    const std::optional<ui::WindowPlacement> saved = readPlacement(definition.name);
    if (!saved)
        return;
    const ui::Rect place = saved->restored;
    switch (definition.kind) {
    case ui::WindowKind::Resizable:
        // A place with a y of 0 or without a size is passed over, but the maximized state is
        // applied all the same.
        if (place.y != 0 && place.width > 0 && place.height > 0)
            window.SetControlPlacement(ui::TheWindow, place);
        window.setMaximized(saved->maximized);
        break;
    case ui::WindowKind::Stretched:  // opens maximized, and so never takes a saved place
        window.setMaximized(saved->maximized);
        break;
    case ui::WindowKind::Frameless:
    case ui::WindowKind::Modal:
        // Only the corner comes from the file; the size stays that of the definition.
        if (place.y != 0)
            window.SetControlPlacement(ui::TheWindow,
                                       {place.x, place.y, definition.width, definition.height});
        break;
    }
}

void SaveWindowPlacement(ui::Window& window, const ui::WindowDefinition& definition) {
    if (window.IsMinimized())
        return;
    // Read before the window is restored, since afterwards the state is lost and the place
    // measured below would be the maximized one.
    const bool maximized = window.IsMaximized();
    if (maximized)
        window.setMaximized(false);
    writePlacement(definition.name, {window.GetControlPlacement(ui::TheWindow), maximized});
}

void RestoreWindowPlacement(ui::Frame& frame, const std::string& section) {
    if (const std::optional<ui::WindowPlacement> saved = readPlacement(section))
        frame.setMaximized(saved->maximized);
}

void SaveWindowPlacement(const ui::Frame& frame, const std::string& section) {
    // The frame gives its restored place while still maximized, so it can stay const here.
    if (!frame.IsMinimized())
        writePlacement(section, {frame.restoredPlacement(), frame.IsMaximized()});
}

}  // namespace core
