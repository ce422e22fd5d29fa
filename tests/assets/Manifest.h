#pragma once

#include <string>
#include <vector>

namespace assettest {

// One section of manifest.txt: a kind ("frames", "sheets", "files", "particles", "sounds",
// "music", "fonts"), for frames the sheets that may hold them, and the names.
struct ManifestSection {
    std::string kind;
    std::vector<std::string> sheets;
    std::vector<std::string> names;
};

std::vector<ManifestSection> readManifest();
// Every name of one kind, in manifest order.
std::vector<std::string> namesOfKind(const std::string& kind);

// "a, b, c" for failure messages.
std::string joined(const std::vector<std::string>& names);

}  // namespace assettest
