#pragma once

#include <string>
#include <utility>
#include <vector>

namespace glintrail::test {

// Writes a zip of (name, content) entries in order; a name ending in "/" is a directory entry.
// `stored` keeps the bytes uncompressed, so a test can find and damage them.
bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              bool stored = false);

// Whole file as text; empty when missing.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

// The bytes of a real PNG of that size, one colour or noise (which does not compress).
std::string pngOf(int width, int height, bool noise = false);

// A fresh empty directory under the system's temporary directory, ending with '/'.
std::string makeTemporaryDirectory();
void removeTree(const std::string& path);

}  // namespace glintrail::test
