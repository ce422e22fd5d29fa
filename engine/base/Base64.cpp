/*
 * Encoding packs each three bytes into four characters of six bits. Both decoders look characters
 * up with valueOf and feed them to a Decoder, which rebuilds the bytes. They differ only in what
 * they do with characters that have no value.
 */
#include "engine/base/Base64.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a Base64 character, or -1 outside the alphabet.
int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Appends the bytes of six more bits; whole bytes only, as they complete.
struct Decoder {
    std::string out;
    unsigned accumulator = 0;
    int bits = 0;

    void take(int value)
    {
        // Only the lowest `bits` bits are still pending; older ones shift out of the top
        // harmlessly. For "QQ", 16 and 16 make 12 bits: the upper eight give 65, which is 'A', and
        // the four left over are never written.
        accumulator = (accumulator << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((accumulator >> bits) & 0xFFu));
        }
    }
};

}  // namespace

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 = 2 groups, so 8
    // characters.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // `count` bytes fill count + 1 characters, and padding does the rest: one byte gives
            // two characters and "==".
            out.push_back(j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=');
        }
    }
    return out;
}

std::string base64DecodePrefix(std::string_view text)
{
    Decoder decoder;
    decoder.out.reserve(text.size() * 3 / 4);
    for (char c : text) {
        const int value = valueOf(c);
        if (value < 0) {
            break;
        }
        decoder.take(value);
    }
    return std::move(decoder.out);
}

std::optional<std::string> base64DecodeStrict(std::string_view text)
{
    Decoder decoder;
    decoder.out.reserve(text.size() * 3 / 4);
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = valueOf(c);
        // Once "=" has appeared, only white space or more "=" may follow.
        if (value < 0 || padding) {
            return std::nullopt;
        }
        decoder.take(value);
    }
    return std::move(decoder.out);
}

}  // namespace engine
