#pragma once

#include <string>
#include <vector>

// What plays the game, in one table: the Controls page shows it, and the program's help (and the
// manual page made from it) and the README list it.
namespace controls {

struct Row {
    const char* input;
    const char* action;
};

struct Device {
    const char* name;
    std::vector<Row> rows;
};

const std::vector<Device>& devices();
// "Controls:" and one indented line a row, grouped by device, for --help.
std::string helpText();

}  // namespace controls
