#pragma once

#include <sstream>
#include <string>
#include <vector>

// Text helpers of the update manager, kept here until the kit's shared utilities exist.
namespace orvgames::httptext {

// Removes leading and trailing spaces (the space character only).
inline void trim(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline bool endWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Appends each piece between commas, read as a number (0 when it is not one).
inline void splitFloats(const std::string& text, char delimiter, std::vector<float>& numbers)
{
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(delimiter, begin);
        std::istringstream piece(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        float number = 0;
        piece >> number;
        numbers.push_back(number);
        if (end == std::string::npos) {
            return;
        }
        begin = end + 1;
    }
}

// Standard Base64 with padding; reading stops at the first character outside the alphabet.
inline std::string base64Decode(const std::string& text)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string decoded;
    unsigned accumulator = 0;
    int bits = 0;
    for (const char c : text) {
        const char* found = c == '\0' ? nullptr : std::char_traits<char>::find(kAlphabet, 64, c);
        if (!found) {
            break;
        }
        accumulator = (accumulator << 6) | static_cast<unsigned>(found - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            decoded.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
        }
    }
    return decoded;
}

}  // namespace orvgames::httptext
