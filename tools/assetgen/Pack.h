#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Encode.h"

namespace assetgen {

// The output: files under the pack root, each passed through the optional encoder, plus small
// copies of every frame and picture for the contact sheet. Thread-safe.
class Pack {
public:
    using FileEncoder = std::function<Bytes(const Bytes&)>;

    struct Thumbnail {
        std::string group;  // the sheet, or "files"
        std::string name;
        Canvas picture;
        int width = 0;  // size of the full picture
        int height = 0;
    };

    explicit Pack(std::filesystem::path root);

    // Applied to every file written from now on (encryption); empty writes the bytes as they are.
    void setFileEncoder(FileEncoder encoder) { _encoder = std::move(encoder); }
    void setKeepThumbnails(bool keep) { _keepThumbnails = keep; }
    // A sharper copy of the pictures only: the sheets' frame lists, sounds and fonts are the
    // plain pack's and are not written again.
    void setPicturesOnly(bool only) { _picturesOnly = only; }
    // Where the plain pack is, for a sharper copy: its sheets keep the plain pack's layout, since
    // the one frame list serves both.
    void setPlainRoot(std::filesystem::path root) { _plainRoot = std::move(root); }
    const std::filesystem::path& plainRoot() const { return _plainRoot; }
    bool picturesOnly() const { return _picturesOnly; }

    // Writes `name` (a path relative to the root) and creates its folders.
    void addFile(const std::string& name, const Bytes& bytes);
    // Encodes by the name's extension: ".jpg" as JPEG, anything else as PNG. Pictures are also
    // kept for the contact sheet under the group "files".
    void addPicture(const std::string& name, const Canvas& picture);
    void addThumbnail(const std::string& group, const std::string& name, const Canvas& picture);

    const std::filesystem::path& root() const { return _root; }
    bool failed() const { return _failed; }
    // Reports what went wrong; the run then ends with an error.
    void fail(const std::string& why);
    std::size_t fileCount() const { return _fileCount; }
    std::size_t byteCount() const { return _byteCount; }
    // Sorted by group, then by name with numbers in numeric order.
    std::vector<Thumbnail> takeThumbnails();

private:
    std::filesystem::path _root;
    FileEncoder _encoder;
    bool _keepThumbnails = false;
    bool _picturesOnly = false;
    std::filesystem::path _plainRoot;
    std::atomic<bool> _failed{false};
    std::atomic<std::size_t> _fileCount{0};
    std::atomic<std::size_t> _byteCount{0};
    std::mutex _mutex;  // guards _thumbnails and folder creation
    std::vector<Thumbnail> _thumbnails;
};

// True when `name` ends with `suffix`.
bool endsWith(const std::string& name, const std::string& suffix);

}  // namespace assetgen
