#pragma once

#include <string>
#include <vector>

namespace orvgames {

// The unpacked updates below the storage directory, each in a version folder of its own, and
// which of them the game reads:
//
//   <storage>/versions/<folder>/   one update, whole (what it replaced of the one before, and
//                                  the rest of that one, linked in)
//   <storage>/current              the pointer, written by one rename: the active folder and
//                                  version, the last good folder and version, and whether the
//                                  active one is still on trial
//   <storage>/refused              version codes that broke a screen, never adopted again
//
// A folder is made whole aside, then moved in by one rename; only the pointer makes it active.
// An active version is on trial until it has drawn the main menu once; until then the last
// good one (or the built-in pack) is kept to go back to. Folders the pointer does not name are
// removed at load. Main thread, but for prepare(), which the update's thread calls.
class ORVUpdateVersions {
public:
    struct Pointer {
        std::string active, activeCode;
        std::string good, goodCode;
        bool trial = false;
    };

    // `storage` ends with '/'.
    void load(const std::string& storage);

    // The folder the game reads in front of the built-in pack, ending with '/'; "" for none.
    std::string activeFolder() const;
    const Pointer& pointer() const { return _pointer; }
    bool isRefused(const std::string& versionCode) const;
    const std::vector<std::string>& refusedCodes() const { return _refused; }

    // Builds a version folder from `unpacked` (a directory of the package's files, ending with
    // '/'): the files of `activeFolder` (the version in use, "" for none) that the package does
    // not replace are linked in beside them. False when it cannot. Any thread.
    static bool complete(const std::string& unpacked, const std::string& activeFolder);
    // Moves a completed folder in under a new name for `versionCode` and makes it active, on
    // trial; the last good one stays. False, with nothing changed, when it cannot.
    bool adopt(const std::string& completed, const std::string& versionCode);
    // The active version drew the main menu: it is the last good one now, and older folders go.
    void confirm();
    // The active version broke a screen: back to the last good one (or the built-in pack if it
    // was the good one), and its code is refused from now on. Returns the code gone back to.
    std::string revert();

private:
    bool writePointer(const Pointer& pointer);
    void removeUnnamedFolders() const;

    std::string _storage;
    Pointer _pointer;
    std::vector<std::string> _refused;
};

}  // namespace orvgames
