/*
 * Takes finished files and pictures from the jobs, writes them below the root folder and keeps the
 * totals, the failure flag and the thumbnails. A picture is encoded by addPicture, written through
 * addFile and then shrunk for the thumbnail list, which takeThumbnails hands over sorted. The
 * mutex covers folder creation and that list but not the writing itself, so two jobs must not
 * write the same name at once.
 */
#include "tools/assetgen/Pack.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

constexpr int kJpegQuality = 88;
constexpr int kThumbnailSize = 112;

// "card/lv9.png" before "card/lv10.png".
bool naturalLess(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            const std::string na = a.substr(i, ei - i);
            const std::string nb = b.substr(j, ej - j);
            // Digit runs are compared by length first and then as text, which orders numbers of
            // any size without converting them: 9 comes before 10 because it is shorter. Leading
            // zeros count towards the length, so 09 sorts after 9.
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out here with everything before it equal, so the one with less left goes
    // first.
    return a.size() - i < b.size() - j;
}

}  // namespace

bool endsWith(const std::string& name, const std::string& suffix)
{
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Pack::Pack(std::filesystem::path root) : _root(std::move(root)) {}

void Pack::addFile(const std::string& name, const Bytes& bytes)
{
    // Files skipped in this mode count neither as written nor as failed.
    if (_picturesOnly && !endsWith(name, ".png") && !endsWith(name, ".jpg")) {
        return;
    }
    const std::filesystem::path path = _root / name;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        std::error_code error;
        // The error is not examined here, because a missing folder makes the write below fail and
        // be reported there.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    const Bytes encoded = _encoder ? _encoder(bytes) : Bytes();
    const Bytes& out = _encoder ? encoded : bytes;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    // The stream is checked after closing, so errors that show up when buffered data is flushed
    // are caught as well. Empty input also counts as a failure.
    if (bytes.empty() || !file) {
        std::fprintf(stderr, "assetgen: could not write %s\n", path.string().c_str());
        _failed = true;
        return;
    }
    ++_fileCount;
    _byteCount += out.size();
}

void Pack::fail(const std::string& why)
{
    std::fprintf(stderr, "assetgen: %s\n", why.c_str());
    _failed = true;
}

void Pack::addPicture(const std::string& name, const Canvas& picture)
{
    addFile(name, endsWith(name, ".jpg") ? encodeJpeg(picture, kJpegQuality) : encodePng(picture));
    addThumbnail("files", name, picture);
}

void Pack::addThumbnail(const std::string& group, const std::string& name, const Canvas& picture)
{
    if (!_keepThumbnails)
        return;
    // The scaling is done before the lock is taken, so drawing threads wait for each other just
    // for the append.
    Thumbnail thumbnail{group, name, picture.thumbnail(kThumbnailSize, kThumbnailSize), picture.width(),
                        picture.height()};
    std::lock_guard<std::mutex> lock(_mutex);
    _thumbnails.push_back(std::move(thumbnail));
}

std::vector<Pack::Thumbnail> Pack::takeThumbnails()
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Thumbnail> out = std::move(_thumbnails);
    // A moved-from vector has no promised contents, so clearing it makes sure the next call
    // returns just what was added since.
    _thumbnails.clear();
    std::sort(out.begin(), out.end(), [](const Thumbnail& a, const Thumbnail& b) {
        if (a.group != b.group)
            return a.group < b.group;
        return naturalLess(a.name, b.name);
    });
    return out;
}

}  // namespace assetgen
