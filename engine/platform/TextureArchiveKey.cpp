#include "engine/platform/TextureArchiveKey.h"

#include <array>
#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Set at launch on the main thread; texture loading may read it from a worker.
std::array<std::atomic<std::uint32_t>, 4> keyParts{};

bool isPartIndex(int index)
{
    return index >= 0 && index < static_cast<int>(keyParts.size());
}

}  // namespace

void setTextureArchiveKeyPart(int index, std::uint32_t value)
{
    if (!isPartIndex(index)) {
        log("setTextureArchiveKeyPart: no key part %d (parts are 0 to 3)", index);
        return;
    }
    keyParts[static_cast<std::size_t>(index)].store(value);
}

std::uint32_t getTextureArchiveKeyPart(int index)
{
    return isPartIndex(index) ? keyParts[static_cast<std::size_t>(index)].load() : 0;
}

}  // namespace engine
