#include "core/placement.h"

#include <charconv>
#include <cstdint>

#include "platform/ui/frame.h"
#include "platform/ui/settings.h"
#include "platform/ui/window.h"

namespace core {
namespace {

constexpr std::string_view SettingsFile = "VORN5.INI";

struct Placement {
    ui::Rect restored;
    bool maximized = false;
};

// Whatever is not a number of a likely size counts as 0.
int readNumber(std::string_view section, std::string_view entry) {
    const std::string text = ui::ReadIniEntry(section, entry, SettingsFile);
    const char* const end = text.data() + text.size();
    std::int16_t number = 0;
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

std::optional<Placement> readPlacement(std::string_view section) {
    const int x = readNumber(section, "XPosit");
    if (x == 0)
        return std::nullopt;
    return Placement{
        .restored = {x, readNumber(section, "YPosit"), readNumber(section, "Width"),
                     readNumber(section, "Height")},
        .maximized = ui::ReadIniEntry(section, "Maximize", SettingsFile) == "Yes",
    };
}

void writePlacement(std::string_view section, const Placement& placement) {
    ui::WriteIniEntry(section, "Maximize", placement.maximized ? "Yes" : "No", SettingsFile);
    ui::WriteIniEntry(section, "XPosit", std::to_string(placement.restored.x), SettingsFile);
    ui::WriteIniEntry(section, "YPosit", std::to_string(placement.restored.y), SettingsFile);
    ui::WriteIniEntry(section, "Width", std::to_string(placement.restored.width), SettingsFile);
    ui::WriteIniEntry(section, "Height", std::to_string(placement.restored.height), SettingsFile);
}

}  // namespace

void RestoreWindowPlacement(ui::Window& window, const ui::WindowDefinition& definition) {
    const std::optional<Placement> saved = readPlacement(definition.name);
    if (!saved)
        return;
    const ui::Rect place = saved->restored;
    switch (definition.kind) {
    case ui::WindowKind::Resizable:
        if (place.y != 0 && place.width > 0 && place.height > 0)
            window.SetControlPlacement(ui::TheWindow, place);
        window.setMaximized(saved->maximized);
        break;
    case ui::WindowKind::Stretched:  // opens maximized, and so never takes a saved place
        window.setMaximized(saved->maximized);
        break;
    case ui::WindowKind::Frameless:
    case ui::WindowKind::Modal:
        if (place.y != 0)
            window.SetControlPlacement(ui::TheWindow,
                                       {place.x, place.y, definition.width, definition.height});
        break;
    }
}

void SaveWindowPlacement(ui::Window& window, const ui::WindowDefinition& definition) {
    if (window.IsMinimized())
        return;
    const bool maximized = window.IsMaximized();
    if (maximized)
        window.setMaximized(false);
    writePlacement(definition.name, {window.GetControlPlacement(ui::TheWindow), maximized});
}

void RestoreWindowPlacement(ui::Frame& frame, const std::string& section) {
    if (const std::optional<Placement> saved = readPlacement(section))
        frame.setMaximized(saved->maximized);
}

void SaveWindowPlacement(const ui::Frame& frame, const std::string& section) {
    if (!frame.IsMinimized())
        writePlacement(section, {frame.restoredPlacement(), frame.IsMaximized()});
}

}  // namespace core
