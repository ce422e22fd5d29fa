/*
 * Reads the asset manifest, a line-based text file, into sections and hands out names by kind.
 * readManifest parses the file anew on each call, and namesOfKind joins the names of all sections
 * of one kind. A manifest that can't be opened gives empty lists, not an error.
 */
#include "Manifest.h"

#include <fstream>
#include <sstream>

namespace assettest {

std::vector<ManifestSection> readManifest()
{
    std::ifstream file(GLINTRAIL_ASSET_MANIFEST);
    std::vector<ManifestSection> sections;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // The line [frames a.plist b.plist] gives the kind frames and two sheets.
            std::istringstream words(line.substr(1, line.size() - 2));
            ManifestSection section;
            words >> section.kind;
            for (std::string sheet; words >> sheet;)
                section.sheets.push_back(sheet);
            sections.push_back(section);
        } else if (!sections.empty()) {
            // Names before the first section header are dropped.
            sections.back().names.push_back(line);
        }
    }
    return sections;
}

std::vector<std::string> namesOfKind(const std::string& kind)
{
    std::vector<std::string> names;
    for (const ManifestSection& section : readManifest()) {
        if (section.kind == kind)
            names.insert(names.end(), section.names.begin(), section.names.end());
    }
    return names;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace assettest
