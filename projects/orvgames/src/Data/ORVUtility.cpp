#include "Data/ORVUtility.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "Promotion/ORVBridge.h"
#include "engine/base/Log.h"

namespace orvgames {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a Base64 character, or -1 outside the alphabet.
int base64Value(char c)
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

// Byte i XOR ((i + key) mod modulus); its own inverse.
std::string maskBytes(std::string bytes, char key, unsigned modulus)
{
    const unsigned base = static_cast<unsigned char>(key);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ ((i + base) % modulus));
    }
    return bytes;
}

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
        c = static_cast<char>(static_cast<unsigned char>(c) + by);
    }
    return text;
}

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
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            out.push_back(j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=');
        }
    }
    return out;
}

std::string ORVUtility::base64Decode(std::string_view text)
{
    std::string out;
    out.reserve(3 * ((text.size() + 3) / 4));
    unsigned bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int value = base64Value(c);
        if (value < 0) {
            break;
        }
        bits = (bits << 6 | static_cast<unsigned>(value)) & 0xFFFFFFu;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>(bits >> bitCount));
        }
    }
    return out;
}

std::string ORVUtility::getCurrentDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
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
        first.erase(first.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < second.size()) {
            second.erase(second.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    engine::log("ORVGAMES: removeInstalledAppFrom2vector end**********************************************");
}

}  // namespace orvgames
