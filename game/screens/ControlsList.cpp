#include "screens/ControlsList.h"

namespace controls {

const std::vector<Device>& devices()
{
    static const std::vector<Device> table = {
        {"Keys",
         {{"Left/Right, A/D", "turn (tap: a step; hold: steadily)"},
          {"Space, Up, W", "fire"},
          {"Down, S, X", "swap the loaded ball"},
          {"1-8", "load the panel's power-ups, in order"},
          {"P, Escape", "pause and resume"},
          {"Arrows, Tab, Enter", "move and press in menus and panels"},
          {"F11, Alt+Enter", "fullscreen on or off"}}},
        {"Mouse",
         {{"Move", "aim the launcher"},
          {"Left click", "fire there (on the launcher: swap)"},
          {"Right click", "swap the loaded ball"},
          {"Wheel", "turn theme pages and scroll levels"}}},
        {"Controller",
         {{"Left stick, D-pad", "aim and turn the launcher"},
          {"A", "fire"},
          {"X", "swap the loaded ball"},
          {"Shoulders, Y", "choose and load a power-up"},
          {"Start, B", "pause and resume"}}},
    };
    return table;
}

std::string helpText()
{
    constexpr std::size_t kActionColumn = 25;
    std::string text = "Controls:\n";
    for (const Device& device : devices()) {
        text += std::string("  ") + device.name + ":\n";
        for (const Row& row : device.rows) {
            std::string line = std::string("    ") + row.input;
            line += line.size() + 1 < kActionColumn ? std::string(kActionColumn - line.size(), ' ') : "  ";
            text += line + row.action + "\n";
        }
    }
    return text;
}

}  // namespace controls
