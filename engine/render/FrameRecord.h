#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// What one frame asked the renderer to draw, as plain bytes. Kept from the frame last sent, it
// tells a frame that repeats it (nothing on screen changed) from one that changes anything: bytes
// rather than a hash, so no change can pass for a repeat. Values are added field by field, since
// the padding inside a struct holds no defined bytes.
class FrameRecord {
public:
    void clear() { _bytes.clear(); }

    template <typename T>
    void add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "recorded as its bytes");
        addBytes(&value, sizeof(T));
    }
    // The values of a plain array whose elements hold no padding.
    template <typename T>
    void addAll(const std::vector<T>& values)
    {
        static_assert(std::is_trivially_copyable_v<T>, "recorded as their bytes");
        addBytes(values.data(), values.size() * sizeof(T));
    }

    bool operator==(const FrameRecord& other) const { return _bytes == other._bytes; }
    void swap(FrameRecord& other) noexcept { _bytes.swap(other._bytes); }

private:
    void addBytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        _bytes.insert(_bytes.end(), bytes, bytes + size);
    }

    std::vector<unsigned char> _bytes;
};

}  // namespace engine
