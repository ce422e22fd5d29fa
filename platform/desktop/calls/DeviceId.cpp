/*
 * Gives the machine an identifier that survives restarts. Stored text is used only if it has the
 * exact UUID form; otherwise a new one is made and written to the file. Generator and check must
 * agree on the lower-case form, or every run would reject what the last one stored.
 */
#include "platform/desktop/calls/DeviceId.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/base/Log.h"
#include "platform/desktop/calls/ReplaceFile.h"

namespace glintrail::desktop {

std::string makeRandomUuid()
{
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    // Each draw supplies four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        unsigned word = entropy();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// Checks only length, dashes and lower-case digits, not the version or variant bits.
bool isUuidText(const std::string& text)
{
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

std::string loadOrCreateDeviceId(const std::string& path)
{
    std::string stored;
    // Extraction skips leading white space and stops at the next, so the stored newline is not
    // part of the compared text.
    if (std::ifstream file(path); file >> stored && isUuidText(stored)) {
        return stored;
    }
    std::string fresh = makeRandomUuid();
    if (!replaceFile(path, fresh + "\n")) {
        engine::log("desktop: the device identifier lasts for this run only");
    }
    return fresh;
}

}  // namespace glintrail::desktop
