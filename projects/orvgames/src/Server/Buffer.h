#pragma once

#include <cstddef>
#include <vector>

namespace orvgames {

// A byte area with an 8-byte reserved front: readable bytes sit between the reader and the
// writer index, free room after the writer. Copies own their bytes.
class Buffer {
public:
    static constexpr std::size_t kReservedFront = 8;
    static constexpr std::size_t kInitialSize = 1024;

    Buffer() : _bytes(kReservedFront + kInitialSize, 0) {}

    std::size_t readableBytes() const { return _writer - _reader; }
    std::size_t writableBytes() const { return _bytes.size() - _writer; }
    std::size_t prependableBytes() const { return _reader; }

    const char* peek() const { return _bytes.data() + _reader; }
    char* beginWrite() { return _bytes.data() + _writer; }
    // After writing n bytes at beginWrite().
    void hasWritten(std::size_t n) { _writer += n; }

    // Guarantees len writable bytes: reuses the consumed front when it is large enough,
    // otherwise grows.
    void makeSpace(std::size_t len);
    void append(const char* data, std::size_t len);
    // Takes n bytes from the front; taking all of them rewinds both indices.
    void retrieve(std::size_t n);

private:
    std::vector<char> _bytes;
    std::size_t _reader = kReservedFront;
    std::size_t _writer = kReservedFront;
};

}  // namespace orvgames
