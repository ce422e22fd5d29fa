/*
 * Makes the test data: packages written entry by entry through minizip, whole files read and
 * written in binary, and scratch directories. The functions share no state and work on plain path
 * strings. Only writeZip reports failure through its result.
 */
#include "http/ZipBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <zip.h>

namespace glintrail::test {

bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries, bool stored)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    bool written = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        // The first failed step turns written false, and && then skips the minizip calls for the
        // remaining entries.
        written = written &&
                  zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
                  zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK &&
                  zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first so that the handle is closed even when an entry failed.
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string makeTemporaryDirectory()
{
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "glintrail-http-XXXXXX").string();
    return std::string(mkdtemp(pattern.data())) + "/";
}

void removeTree(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace glintrail::test
