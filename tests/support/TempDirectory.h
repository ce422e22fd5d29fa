#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "glintrail-test-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        _path = made ? made : "";
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return _path; }
    // A path inside the directory.
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};
