#include "Http/ORVZipUnpacker.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include "engine/base/Log.h"

namespace orvgames {

namespace {

constexpr std::size_t kNameBufferSize = 512;
constexpr std::size_t kChunkSize = 8192;

// unique_ptr skips its deleter for a null handle, so a failed unzOpen64 does not lead to unzClose.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

// Owns one descriptor and closes it once. Copying is deleted because a second owner would close
// the same number again, when the system may already have given it to another file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    // The close that reports a late write error.
    bool close() { return ::close(std::exchange(_fd, -1)) == 0; }

private:
    // Negative when open failed or after close(); the destructor then does nothing.
    int _fd;
};

bool writeAll(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        // write may take fewer bytes than asked: if 5000 of 8192 are taken, the loop goes on with
        // the other 3192. A call that a signal interrupted before it wrote anything is repeated.
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// The name's segments, or nothing when the name could reach outside the directory.
bool splitEntryName(const std::string& name, std::vector<std::string>& segments)
{
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::size_t begin = 0;
    while (begin < name.size()) {
        std::size_t end = name.find('/', begin);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string segment = name.substr(begin, end - begin);
        // Whole segments are compared, so "a..b" passes while "a/../b" is refused.
        if (segment == "..") {
            return false;
        }
        // Empty and "." segments add nothing to a path: "a//./b.txt" gives "a" and "b.txt".
        if (!segment.empty() && segment != ".") {
            segments.push_back(std::move(segment));
        }
        begin = end + 1;
    }
    return true;
}

// Refused stands for a name or link a package may not use, Failed for a directory that could not
// be had. unpackEntry logs them differently, and both end the unpack.
enum class PathResult { Ready, Refused, Failed };

// Walks the entry's path below `directory`, creating the missing directories (all of them for a
// directory entry, the parents for a file). Never steps through a symbolic link.
PathResult preparePath(const std::string& directory, const std::vector<std::string>& segments, bool isDirectory,
                       std::string& path)
{
    // With directory "/d/" and the segments "a" and "b.txt", path grows to "/d/a", "/d/a/" and
    // then "/d/a/b.txt", which is what copyEntry opens.
    path = directory;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        path += segments[i];
        const bool last = i + 1 == segments.size();
        const bool wantDirectory = !last || isDirectory;
        struct stat info {};
        // lstat looks at a link itself, where stat would report on its target and hide it.
        if (::lstat(path.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode)) {
                return PathResult::Refused;
            }
            // An existing file in place of a directory ends the walk. At the last segment of a
            // file entry it is accepted, and copyEntry overwrites it.
            if (wantDirectory && !S_ISDIR(info.st_mode)) {
                return PathResult::Failed;
            }
        } else if (wantDirectory && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
            return PathResult::Failed;
        }
        // The slash is added after the checks, because lstat follows a symbolic link when the path
        // ends in '/'.
        if (!last) {
            path += '/';
        }
    }
    return PathResult::Ready;
}

// Copies the current entry into `path`, counting its bytes against the limit.
bool copyEntry(void* zip, const std::string& name, const std::string& path, std::uint64_t sizeLimit,
               std::uint64_t& unpacked)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        engine::logError("ORVGAMES: ORVHTTP: can not open file %s", name.c_str());
        return false;
    }
    // O_NOFOLLOW makes open fail if the last segment has become a link since preparePath looked at
    // it. O_TRUNC empties an earlier file, so no old bytes stay behind a shorter new one.
    FileDescriptor destination(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (destination.get() < 0) {
        engine::logError("ORVGAMES: ORVHTTP: can not open destination file %s", path.c_str());
        unzCloseCurrentFile(zip);
        return false;
    }
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        // A negative result is an error and 0 the end of the entry; both are dealt with before the
        // value is cast to an unsigned type.
        const int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            engine::logError("ORVGAMES: ORVHTTP: can not read zip file %s, error code is %d", name.c_str(), read);
            unzCloseCurrentFile(zip);
            return false;
        }
        if (read == 0) {
            break;
        }
        // Counts the bytes that really come out, not the size the entry declares, and does so
        // before they are written. With a limit of 100 and 90 unpacked, a read of 10 passes and
        // one of 11 stops. A limit of 0 stops at the first byte, unlike maxBodySize, where 0 means
        // no limit.
        unpacked += static_cast<std::uint64_t>(read);
        if (unpacked > sizeLimit) {
            engine::log("ORVGAMES: ORVHTTP: package unpacks to more than %llu bytes, stopped at %s",
                        static_cast<unsigned long long>(sizeLimit), name.c_str());
            unzCloseCurrentFile(zip);
            return false;
        }
        if (!writeAll(destination.get(), buffer.data(), static_cast<std::size_t>(read))) {
            engine::logError("ORVGAMES: ORVHTTP: can not write destination file %s", path.c_str());
            unzCloseCurrentFile(zip);
            return false;
        }
    }
    // Closing checks the entry's checksum.
    const int closed = unzCloseCurrentFile(zip);
    if (closed != UNZ_OK) {
        engine::logError("ORVGAMES: ORVHTTP: can not read zip file %s, error code is %d", name.c_str(), closed);
        return false;
    }
    if (!destination.close()) {
        engine::logError("ORVGAMES: ORVHTTP: can not write destination file %s", path.c_str());
        return false;
    }
    return true;
}

bool unpackEntry(void* zip, const std::string& directory, std::uint64_t sizeLimit, std::uint64_t& unpacked)
{
    unz_file_info64 info{};
    char nameBuffer[kNameBufferSize] = {};
    if (unzGetCurrentFileInfo64(zip, &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename != std::strlen(nameBuffer)) {
        // A longer or zero-holding name would be cut short and land somewhere else.
        engine::logError("ORVGAMES: ORVHTTP: can not read file info");
        return false;
    }
    const std::string name(nameBuffer);
    // A zip marks a directory entry by the slash at the end of its name.
    const bool isDirectory = !name.empty() && name.back() == '/';
    std::vector<std::string> segments;
    std::string path;
    // A file needs a segment to be named by. A directory entry such as "./" may have none; it
    // stands for the directory itself, and preparePath then has nothing to create.
    const bool safeName = splitEntryName(name, segments) && (isDirectory || !segments.empty());
    const PathResult prepared = safeName ? preparePath(directory, segments, isDirectory, path) : PathResult::Refused;
    if (prepared == PathResult::Refused) {
        engine::logWarning("ORVGAMES: ORVHTTP: refusing package entry %s, it leads outside %s", name.c_str(),
                           directory.c_str());
        return false;
    }
    if (prepared == PathResult::Failed) {
        engine::logError("ORVGAMES: ORVHTTP: can not create directory %s", (directory + name).c_str());
        return false;
    }
    if (isDirectory) {
        return true;
    }
    return copyEntry(zip, name, path, sizeLimit, unpacked);
}

}  // namespace

bool unpackZip(const std::string& zipPath, const std::string& directory, std::uint64_t sizeLimit,
               std::uint64_t entryLimit)
{
    ZipHandle zip(unzOpen64(zipPath.c_str()));
    if (!zip) {
        engine::logError("ORVGAMES: ORVHTTP: can not open downloaded zip file %s", zipPath.c_str());
        return false;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        engine::logError("ORVGAMES: ORVHTTP: can not read file global info of %s", zipPath.c_str());
        return false;
    }
    if (global.number_entry > entryLimit) {
        engine::logError("ORVGAMES: ORVHTTP: package %s has %llu entries, more than %llu", zipPath.c_str(),
                         static_cast<unsigned long long>(global.number_entry),
                         static_cast<unsigned long long>(entryLimit));
        return false;
    }
    engine::log("ORVGAMES: ORVHTTP: start uncompressing");
    std::uint64_t unpacked = 0;
    for (ZPOS64_T index = 0; index < global.number_entry; ++index) {
        if (!unpackEntry(zip.get(), directory, sizeLimit, unpacked)) {
            return false;
        }
        if (index + 1 < global.number_entry && unzGoToNextFile(zip.get()) != UNZ_OK) {
            engine::logError("ORVGAMES: ORVHTTP: can not read next file");
            return false;
        }
    }
    engine::log("ORVGAMES: ORVHTTP: end uncompressing");
    return true;
}

}  // namespace orvgames
