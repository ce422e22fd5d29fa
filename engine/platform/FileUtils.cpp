#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    std::uint8_t chunk[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return std::ferror(file.get()) == 0;
}

}  // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils()
{
    std::error_code error;
    const fs::path current = fs::current_path(error);
    _writablePath = error ? std::string("./") : withTrailingSlash(current.string());
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string FileUtils::resolve(const std::string& name, bool wantDirectory) const
{
    if (name.empty()) {
        return {};
    }
    const auto exists = [wantDirectory](const std::string& candidate) {
        std::error_code error;
        return wantDirectory ? fs::is_directory(candidate, error) : fs::is_regular_file(candidate, error);
    };
    if (isAbsolutePath(name)) {
        return exists(name) ? name : std::string();
    }

    std::vector<std::string> searchPaths;
    std::string assetRoot;
    {
        std::lock_guard lock(_mutex);
        searchPaths = _searchPaths;
        assetRoot = _assetRoot;
    }
    for (const std::string& searchPath : searchPaths) {
        std::string candidate = (isAbsolutePath(searchPath) ? searchPath : assetRoot + searchPath) + name;
        if (exists(candidate)) {
            return candidate;
        }
    }
    std::string candidate = assetRoot + name;
    return exists(candidate) ? candidate : std::string();
}

Data FileUtils::getDataFromFile(const std::string& path) const
{
    const std::string fullPath = fullPathForFilename(path);
    std::vector<std::uint8_t> bytes;
    if (fullPath.empty() || !readWholeFile(fullPath, bytes)) {
        if (isPopupNotify()) {
            log("FileUtils: cannot read file \"%s\"", path.c_str());
        }
        return {};
    }

    DecodeHook hook;
    {
        std::lock_guard lock(_mutex);
        hook = _decodeHook;
    }
    Data data(std::move(bytes));
    return hook ? hook(std::move(data)) : data;
}

std::string FileUtils::getStringFromFile(const std::string& path) const
{
    return getDataFromFile(path).toString();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    return resolve(name, false);
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !resolve(name, false).empty();
}

bool FileUtils::isDirectoryExist(const std::string& name) const
{
    return !resolve(name, true).empty();
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code error;
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        return false;
    }
    fs::remove_all(path, error);
    return !error;
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return false;
    }
    return fs::remove(path, error);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const
{
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool written = data.getSize() == 0 ||
                         std::fwrite(data.getBytes(), 1, data.getSize(), file.get()) == data.getSize();
    return std::fclose(file.release()) == 0 && written;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const
{
    return writeDataToFile(Data(text.data(), text.size()), path);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(_mutex);
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard lock(_mutex);
    _writablePath = path.empty() ? std::string("./") : withTrailingSlash(path);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    for (std::string& path : paths) {
        path = withTrailingSlash(std::move(path));
    }
    std::lock_guard lock(_mutex);
    _searchPaths = std::move(paths);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string entry = withTrailingSlash(path);
    if (entry.empty()) {
        return;
    }
    std::lock_guard lock(_mutex);
    std::erase(_searchPaths, entry);
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), std::move(entry));
}

void FileUtils::setAssetRoot(const std::string& path)
{
    std::lock_guard lock(_mutex);
    _assetRoot = withTrailingSlash(path);
}

std::string FileUtils::getAssetRoot() const
{
    std::lock_guard lock(_mutex);
    return _assetRoot;
}

void FileUtils::setDecodeHook(DecodeHook hook)
{
    std::lock_guard lock(_mutex);
    _decodeHook = std::move(hook);
}

void FileUtils::setPopupNotify(bool enabled)
{
    std::lock_guard lock(_mutex);
    _popupNotify = enabled;
}

bool FileUtils::isPopupNotify() const
{
    std::lock_guard lock(_mutex);
    return _popupNotify;
}

}  // namespace engine
