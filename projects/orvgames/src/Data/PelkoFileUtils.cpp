/*
 * Reads and writes whole files under the engine's writable path, both through one helper that
 * refuses a path whose last component is a symbolic link. Failures are logged; a failed read
 * returns an empty string, just as an empty file does.
 */
#include "Data/PelkoFileUtils.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so fclose is not reached after a
    // failed open.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The data directory is open to whoever can write there: never through a planted link.
FilePtr openWithoutLinks(const std::string& path, int flags, const char* mode)
{
    const int descriptor = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Once fdopen succeeds the stream owns the descriptor; when it fails the descriptor still has
    // to be closed by hand.
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, mode) : nullptr;
    if (!file && descriptor >= 0) {
        ::close(descriptor);
    }
    return FilePtr(file);
}

}  // namespace

std::string PelkoFileUtils::getFileByName(const std::string& name)
{
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    engine::log("path = %s", path.c_str());
    FilePtr file = openWithoutLinks(path, O_RDONLY, "rb");
    if (!file) {
        engine::logError("open file error.");
        return {};
    }
    std::fseek(file.get(), 0, SEEK_END);
    const long length = std::ftell(file.get());
    std::rewind(file.get());
    engine::log("count the file content len = %d", static_cast<int>(length));

    std::string content;
    try {
        // ftell answers -1 on failure, which is taken as length 0.
        content.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    } catch (const std::bad_alloc&) {
        engine::logError("malloc space is not enough.");
        return {};
    }
    // Cuts the string to the bytes that really arrived, as fread may deliver fewer than asked.
    content.resize(std::fread(content.data(), 1, content.size(), file.get()));
    engine::log("has read Length = %d", static_cast<int>(content.size()));
    engine::log("has read content = %s", content.c_str());
    return content;
}

void PelkoFileUtils::saveFile(const char* content, const std::string& name)
{
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    engine::log("wanna save file path = %s", path.c_str());
    // O_TRUNC empties an existing file at once, so null content leaves an empty file.
    FilePtr file = openWithoutLinks(path, O_WRONLY | O_CREAT | O_TRUNC, "wb");
    if (!file) {
        engine::logError("save file error.");
        return;
    }
    if (content) {
        std::fwrite(content, 1, std::strlen(content), file.get());
    }
}
