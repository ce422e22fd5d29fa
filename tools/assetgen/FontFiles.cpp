#include <fstream>
#include <iterator>

#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/Text.h"

namespace assetgen {
namespace {

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// The game asks for two fonts by name; DejaVu Sans stands in for both, the bold face for the
// medium weight.
void buildFonts(Pack& pack)
{
    pack.addFile("fonts/HelveticaNeue-Medium.ttf", readFile(fontPath(FontWeight::Bold)));
    pack.addFile("fonts/HelveticaNeue.ttf", readFile(fontPath(FontWeight::Regular)));
}

}  // namespace assetgen
