#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace engine {

// Finds, reads and writes files for the engine and the game.
//
// Relative names are looked up in the search paths, front first, then in the asset root;
// relative search paths are taken inside the asset root. Absolute names are used as they are.
// Paths given to the write, create, remove and rename operations are used as they are.
//
// Below the writable directory, where anyone who can write there may plant a link, no file or
// folder is read, written or created through a symbolic link: such a file counts as unreadable.
// Files are written under a temporary name and renamed into place, so a reader never sees half
// of one.
//
// Configure it (search paths, roots, hook) from the main thread; the file operations may be
// called from any thread.
class FileUtils {
public:
    using DecodeHook = std::function<Data(Data)>;

    static FileUtils& getInstance();

    // Whole file after the decode hook; empty when the file cannot be found or read.
    Data getDataFromFile(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;

    // "" when not found.
    std::string fullPathForFilename(const std::string& name) const;
    // Every place the name is found, in look-up order (the first is fullPathForFilename's).
    std::vector<std::string> fullPathsForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);

    // Creates missing parents too; true when the directory exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the directory and everything in it.
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Replaces `to` if it exists.
    bool renameFile(const std::string& from, const std::string& to) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;

    // Ends with '/'. Until set, the current directory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    void setSearchPaths(std::vector<std::string> paths);
    // Main thread only: the reference is not guarded against a concurrent change.
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // An entry already present moves to the new place.
    void addSearchPath(const std::string& path, bool front = false);
    void setAssetRoot(const std::string& path);
    std::string getAssetRoot() const;

    // Every byte read by getDataFromFile and getStringFromFile goes through the hook;
    // an empty function leaves the bytes unchanged.
    void setDecodeHook(DecodeHook hook);
    // When on, a file that cannot be found or read logs one line naming it.
    void setPopupNotify(bool enabled);
    bool isPopupNotify() const;

private:
    FileUtils();

    // The first match, or every match when `all` is given.
    std::string resolve(const std::string& name, bool wantDirectory, std::vector<std::string>* all = nullptr) const;
    // False when `path` lies below the writable directory and a part of it below that
    // directory is a symbolic link.
    bool isFreeOfLinks(const std::string& path) const;

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;  // each ends with '/'
    std::string _assetRoot;                 // "" or ends with '/'
    std::string _writablePath;
    DecodeHook _decodeHook;
    bool _popupNotify = true;
};

}  // namespace engine
