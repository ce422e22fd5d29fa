/*
 * A set of stateless text helpers: reversible scramblers, Base64, the date, random integers,
 * trimming, splitting and a filter over two parallel lists. Each scrambler pairs a byte transform
 * from the unnamed namespace with its inverse, and the XOR ones wrap the result in Base64 so that
 * it can be stored as text. A decoder therefore has to be given the same key and the same modulus
 * as its encoder. The two split overloads share one template and differ in how a piece is
 * converted.
 */
#include "Data/ORVUtility.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "Promotion/ORVBridge.h"
#include "engine/base/Base64.h"
#include "engine/base/Log.h"

namespace orvgames {
namespace {

// Byte i XOR ((i + key) mod modulus); its own inverse.
std::string maskBytes(std::string bytes, char key, unsigned modulus)
{
    // Through unsigned char a negative key stays a byte: -1 becomes 255, not 4294967295, which
    // would give another mask.
    const unsigned base = static_cast<unsigned char>(key);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // With key 5 and modulus 127, byte 0 is XORed with 5, so 'A' (65) becomes 68; byte 122 is
        // XORed with 127 % 127 = 0 and stays as it is.
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ ((i + base) % modulus));
    }
    return bytes;
}

// Base64 is needed because the XOR can produce zero bytes, for instance 'A' under mask 65, which
// would cut zero-terminated text short. Null text is treated as empty.
std::string maskText(const char* text, char key, unsigned modulus)
{
    return ORVUtility::base64Encode(maskBytes(text ? text : "", key, modulus));
}

std::string unmaskText(const char* text, char key, unsigned modulus)
{
    std::string plain = maskBytes(ORVUtility::base64Decode(text ? text : ""), key, modulus);
    plain.resize(std::strlen(plain.c_str()));  // read back as text: up to the first zero byte
    return plain;
}

std::string xorWithKey(std::string bytes, std::string_view key)
{
    // Keeps an empty key away from the modulo, which would otherwise divide by zero.
    if (!key.empty()) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
        }
    }
    return bytes;
}

std::string shiftBytes(std::string text, int by)
{
    for (char& c : text) {
        // The narrowing wraps the sum: 255 + 1 becomes 0, and 0 - 1 becomes 255, so shifting by 1
        // and then by -1 restores the text.
        c = static_cast<char>(static_cast<unsigned char>(c) + by);
    }
    return text;
}

// Appends to whatever `pieces` already holds; a null vector makes the call do nothing.
template <typename Piece, typename Convert>
void splitInto(const std::string& text, const std::string& delimiter, std::vector<Piece>* pieces, Convert convert)
{
    if (!pieces) {
        return;
    }
    if (delimiter.empty()) {
        pieces->push_back(convert(text));
        return;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces->push_back(convert(text.substr(start, at - start)));
        start = at + 1;
    }
    // After a trailing delimiter `start` equals the text's size, which substr accepts: "a," gives
    // "a" and "".
    pieces->push_back(convert(text.substr(start)));
}

}  // namespace

std::string ORVUtility::simpleEncrypt(const char* text, char key)
{
    return maskText(text, key, 127);
}

std::string ORVUtility::simpleDecrypt(const char* text, char key)
{
    return unmaskText(text, key, 127);
}

std::string ORVUtility::simpleEncrypt255(const char* text, char key)
{
    return maskText(text, key, 255);
}

std::string ORVUtility::simpleDecrypt255(const char* text, char key)
{
    return unmaskText(text, key, 255);
}

std::string ORVUtility::encrypt(std::string_view bytes, std::string_view key)
{
    return base64Encode(xorWithKey(std::string(bytes), key));
}

std::string ORVUtility::decrypt(const std::string& base64, std::string_view key)
{
    return xorWithKey(base64Decode(base64), key);
}

std::string ORVUtility::simpleEncrypt2(std::string text)
{
    return shiftBytes(std::move(text), 1);
}

std::string ORVUtility::simpleDecrypt2(std::string text)
{
    return shiftBytes(std::move(text), -1);
}

std::string ORVUtility::base64Encode(std::string_view bytes)
{
    return engine::base64Encode(bytes);
}

std::string ORVUtility::base64Decode(std::string_view text)
{
    return engine::base64DecodePrefix(text);
}

std::string ORVUtility::getCurrentDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03.
    std::snprintf(text, sizeof text, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

int ORVUtility::randomNumber(int a, int b)
{
    if (a == b) {
        return a;
    }
    if (a > b) {
        std::swap(a, b);
    }
    // Computed in long long because b - a can overflow an int. For 3 and 7 the span is 5, the
    // remainder 0 to 4, and the result 3 to 7.
    const long long span = static_cast<long long>(b) - a + 1;
    return static_cast<int>(a + lrand48() % span);
}

void ORVUtility::trim(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail goes first so that `first` still points at the right character: "  ab " has first =
    // 2, becomes "  ab", then "ab".
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

bool ORVUtility::beginWith(const std::string& text, const std::string& prefix)
{
    return text.starts_with(prefix);
}

bool ORVUtility::endWith(const std::string& text, const std::string& suffix)
{
    return text.ends_with(suffix);
}

void ORVUtility::split(const std::string& text, const std::string& delimiter, std::vector<std::string>* pieces)
{
    splitInto(text, delimiter, pieces, [](std::string piece) { return piece; });
}

void ORVUtility::split(const std::string& text, const std::string& delimiter, std::vector<float>* numbers)
{
    // A new stream for each piece keeps a failed read from affecting the next one.
    splitInto(text, delimiter, numbers, [](const std::string& piece) {
        std::istringstream stream(piece);
        float value = 0.0f;
        stream >> value;
        return value;
    });
}

void ORVUtility::removeInstalledAppFrom2vector(std::vector<std::string>& first, std::vector<std::string>& second)
{
    for (std::size_t i = 0; i < first.size();) {
        if (!ORVBridge::isAppInstalled(first[i])) {
            ++i;
            continue;
        }
        engine::log("ORVGAMES: this app is already installed:%s", first[i].c_str());
        // `i` stays put because the next entry slides into this place; advancing would skip it.
        first.erase(first.begin() + static_cast<std::ptrdiff_t>(i));
        // `second` may be the shorter list; erasing at the same index keeps the remaining pairs
        // aligned.
        if (i < second.size()) {
            second.erase(second.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    engine::log("ORVGAMES: removeInstalledAppFrom2vector end**********************************************");
}

}  // namespace orvgames
