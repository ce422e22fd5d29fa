// Any bytes as a downloaded package: unpacking must never crash, and never write beside the
// directory it unpacks into.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Http/ORVZipUnpacker.h"
#include "engine/base/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path root;

void removeRoot()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogToStderr(false);
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "glintrail-zip-fuzz-XXXXXX").string();
    root = mkdtemp(pattern.data());
    std::atexit(removeRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path package = root / "package.zip";
    const fs::path output = root / "out";
    std::ofstream(package, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fs::create_directory(output);
    orvgames::unpackZip(package.string(), output.string() + "/", 1u << 20, 4096);
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.path() != package && entry.path() != output) {
            std::abort();  // an entry escaped the output directory
        }
    }
    fs::remove_all(output);
    return 0;
}
