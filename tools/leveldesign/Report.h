#pragma once

#include <string>
#include <vector>

// What the playtest and the campaigns share in reporting: the median of a table's column, and
// a file replaced whole or not at all.
double median(std::vector<double> values);

// Writes `text` beside `path` and renames it over, so a reader never sees half a file.
bool replaceFile(const std::string& path, const std::string& text);
