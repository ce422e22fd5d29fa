/*
 * Finds files by name, reads them whole and changes files on disk. A read goes through resolve and
 * readWholeFile to the decode hook, while writing, creating, removing and renaming take the path
 * exactly as given. Below the writable directory, resolving, creating and writing refuse a path
 * that leads through a symbolic link. The settings are shared under _mutex; methods copy what they
 * need and release it before they touch the disk or call the hook.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lets paths be joined by plain concatenation. An empty path stays empty, since a lone "/" would
// turn a relative path into an absolute one.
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

// Appends the file to `bytes`, which may hold a part of it when the result is false. Without
// followLinks the open fails if the last part of the path is a link.
bool readWholeFile(const std::string& path, bool followLinks, std::vector<std::uint8_t>& bytes)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    FilePtr file(descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr);
    if (!file) {
        // A failed fdopen does not take over the descriptor, so it has to be closed by hand.
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return false;
    }
    std::uint8_t chunk[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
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

// True for a path that does not start with the writable directory, without looking at the disk.
// The prefix ends in a slash, so "/w/" does not match "/work/a". Parts that do not exist yet pass,
// which lets createDirectory ask before it creates them.
bool FileUtils::isFreeOfLinks(const std::string& path) const
{
    const std::string writable = getWritablePath();
    if (writable.empty() || path.compare(0, writable.size(), writable) != 0) {
        return true;
    }
    // Each part below the writable directory, the last one included.
    for (std::size_t end = writable.size(); end <= path.size(); ++end) {
        // Stops only where a part ends: with "/w/" writable, "/w/a/b" is tested as "/w/a" and then
        // "/w/a/b". The writable directory itself may be a link.
        if (end != path.size() && path[end] != '/') {
            continue;
        }
        struct stat info {};
        if (end > writable.size() && ::lstat(path.substr(0, end).c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            return false;
        }
    }
    return true;
}

// Returns the first match, or an empty string. With `all`, the search goes on and appends each
// match in search order. An absolute name is tested as it stands and never joined to a search
// path.
std::string FileUtils::resolve(const std::string& name, bool wantDirectory, std::vector<std::string>* all) const
{
    if (name.empty()) {
        return {};
    }
    // The filesystem tests follow links, so links have to be looked for separately.
    const auto exists = [this, wantDirectory](const std::string& candidate) {
        std::error_code error;
        return (wantDirectory ? fs::is_directory(candidate, error) : fs::is_regular_file(candidate, error)) &&
               isFreeOfLinks(candidate);
    };
    if (isAbsolutePath(name)) {
        if (!exists(name)) {
            return {};
        }
        if (all) {
            all->push_back(name);
        }
        return name;
    }

    std::vector<std::string> searchPaths;
    std::string assetRoot;
    {
        // Copies are taken because testing a candidate locks _mutex again, through isFreeOfLinks
        // and getWritablePath.
        std::lock_guard lock(_mutex);
        searchPaths = _searchPaths;
        assetRoot = _assetRoot;
    }
    std::vector<std::string> candidates;
    for (const std::string& searchPath : searchPaths) {
        // With the asset root "/g/" and the search path "hd/", "a.png" is tried as "/g/hd/a.png"
        // and, last of all, as "/g/a.png".
        candidates.push_back((isAbsolutePath(searchPath) ? searchPath : assetRoot + searchPath) + name);
    }
    candidates.push_back(assetRoot + name);
    std::string first;
    for (std::string& candidate : candidates) {
        if (!exists(candidate)) {
            continue;
        }
        if (first.empty()) {
            // This must be a copy, as the candidate may be moved into `all` below.
            first = candidate;
        }
        if (!all) {
            break;
        }
        // Two search paths can lead to the same file; an empty one, for instance, repeats the
        // asset root.
        if (std::find(all->begin(), all->end(), candidate) == all->end()) {
            all->push_back(std::move(candidate));
        }
    }
    return first;
}

Data FileUtils::getDataFromFile(const std::string& path) const
{
    const std::string fullPath = fullPathForFilename(path);
    std::vector<std::uint8_t> bytes;
    const std::string writable = getWritablePath();
    const bool belowWritable = fullPath.compare(0, writable.size(), writable) == 0;
    // resolve has already checked for links, but the file could be replaced before it is opened,
    // so the open refuses a link again below the writable directory.
    if (fullPath.empty() || !readWholeFile(fullPath, !belowWritable, bytes)) {
        if (isPopupNotify()) {
            logError("FileUtils: cannot read file \"%s\"", path.c_str());
        }
        // A failed read skips the hook, whereas an empty file that was read goes through it.
        return {};
    }

    DecodeHook hook;
    {
        std::lock_guard lock(_mutex);
        // The hook is copied so that it runs without the lock and may itself call methods that
        // take it.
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

std::vector<std::string> FileUtils::fullPathsForFilename(const std::string& name) const
{
    std::vector<std::string> found;
    resolve(name, false, &found);
    return found;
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
    if (!isFreeOfLinks(path)) {
        logWarning("FileUtils: refusing \"%s\": it leads through a link", path.c_str());
        return false;
    }
    std::error_code error;
    // The error is not looked at: a directory that already exists counts as success, and the check
    // below decides. Links are checked again in case one appeared in the meantime.
    fs::create_directories(path, error);
    return fs::is_directory(path, error) && isFreeOfLinks(path);
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        return false;
    }
    // A failure partway returns false with part of the tree possibly gone.
    fs::remove_all(path, error);
    return !error;
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code error;
    // fs::remove would also delete an empty directory, so directories are turned away first. A
    // missing file gives false.
    if (fs::is_directory(path, error)) {
        return false;
    }
    return fs::remove(path, error);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    // An existing file at `to` is replaced.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const
{
    // Only the directory part is checked for links. A bare name has none: rfind gives npos, adding
    // 1 wraps to 0, and the empty string passes.
    if (path.empty() || path.back() == '/' || !isFreeOfLinks(path.substr(0, path.rfind('/') + 1))) {
        return false;
    }
    // A fresh temporary name beside the file, renamed over it once whole: the rename replaces a
    // link planted at `path` instead of writing through it.
    std::string temporary = path + ".XXXXXX";
    // mkostemp writes the chosen name into `temporary`, which the rename and the unlinks rely on.
    // It creates the file for its owner alone, hence the wider mode set next.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    ::fchmod(descriptor, 0644);
    FilePtr file(::fdopen(descriptor, "wb"));
    if (!file) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return false;
    }
    const bool written =
        data.getSize() == 0 || std::fwrite(data.getBytes(), 1, data.getSize(), file.get()) == data.getSize();
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first.
    // release() keeps FilePtr from closing the stream a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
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
    // The path is never left empty and ends in a slash, as the prefix tests in isFreeOfLinks and
    // getDataFromFile need.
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
    // Adding a known path again moves it to the chosen end instead of listing it twice.
    std::erase(_searchPaths, entry);
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), std::move(entry));
}

void FileUtils::setAssetRoot(const std::string& path)
{
    std::lock_guard lock(_mutex);
    // An empty root stays empty, so relative names are then looked up from the working directory.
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
