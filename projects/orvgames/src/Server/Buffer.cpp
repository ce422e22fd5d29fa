/*
 * Makes room for incoming bytes and gives up consumed ones, moving unread bytes to the front
 * before it resorts to growing the storage.
 */
#include "Server/Buffer.h"

#include <cstring>

namespace orvgames {

void Buffer::makeSpace(std::size_t len)
{
    // With 1032 bytes, reader 508 and writer 1000, asking for 500 fits (32 + 508 against 508), so
    // the 492 unread bytes move to index 8.
    if (writableBytes() + prependableBytes() < len + kReservedFront) {
        _bytes.resize(_writer + len);
        return;
    }
    const std::size_t readable = readableBytes();
    std::memmove(_bytes.data() + kReservedFront, _bytes.data() + _reader, readable);
    _reader = kReservedFront;
    _writer = kReservedFront + readable;
}

void Buffer::append(const char* data, std::size_t len)
{
    if (len == 0) {
        return;
    }
    if (writableBytes() < len) {
        makeSpace(len);
    }
    std::memcpy(beginWrite(), data, len);
    hasWritten(len);
}

void Buffer::retrieve(std::size_t n)
{
    if (n < readableBytes()) {
        _reader += n;
    } else {
        _reader = kReservedFront;
        _writer = kReservedFront;
    }
}

}  // namespace orvgames
