#pragma once

#include <fstream>
#include <string>

// Fills the disk holding `path` to its last byte with a file at `path`.
inline void fillDisk(const std::string& path)
{
    std::ofstream filler(path, std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    filler.clear();
    while (filler.write("f", 1) && filler.flush()) {}
}
