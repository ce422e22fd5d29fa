/*
 * Bytes are held by value in a vector, so copying a Data copies its contents, and an empty buffer
 * is the same as a null one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An owned byte buffer, as read from or written to a file.
class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
    // Copies `size` bytes, so the caller keeps its own buffer.
    Data(const void* bytes, std::size_t size)
        : _bytes(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + size)
    {}

    const std::uint8_t* getBytes() const { return _bytes.data(); }
    std::uint8_t* getBytes() { return _bytes.data(); }
    std::size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _bytes.empty(); }
    void clear() { _bytes.clear(); }
    // Borrows the buffer: the view dangles once the bytes are resized or destroyed, while toString
    // makes an independent copy.
    std::string_view view() const { return {reinterpret_cast<const char*>(_bytes.data()), _bytes.size()}; }
    std::string toString() const { return std::string(view()); }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t>& bytes() { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine
