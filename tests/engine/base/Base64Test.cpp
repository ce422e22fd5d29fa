/*
 * Checks Base64 encoding against fixed pairs and a round trip of all byte values, then compares
 * the two decoders on damaged text. The lenient decoder returns a plain string with what it could
 * read, while the strict one returns an optional that is empty when the text is refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Base64.h"

namespace {

using engine::base64DecodePrefix;
using engine::base64DecodeStrict;
using engine::base64Encode;

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack)
{
    const struct {
        const char* plain;
        const char* encoded;
    } vectors[] = {{"", ""},
                   {"f", "Zg=="},
                   {"fo", "Zm8="},
                   {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="},
                   {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(base64Encode(v.plain), v.encoded);
        EXPECT_EQ(base64DecodePrefix(v.encoded), v.plain) << v.encoded;
        EXPECT_EQ(base64DecodeStrict(v.encoded), std::optional<std::string>(v.plain)) << v.encoded;
    }
    // The bytes include 0, which would end a C string early, and values from 128 up, which are
    // negative where char is signed.
    const std::string allBytes = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b) {
            bytes.push_back(static_cast<char>(b));
        }
        return bytes;
    }();
    EXPECT_EQ(base64DecodeStrict(base64Encode(allBytes)), allBytes);
}

TEST(Base64, BadInputIsReadAsFarAsItIsIntactOrRefusedWhole)
{
    // Zm9v is a complete group of four, so the lenient reading keeps foo and stops at the stranger
    // or the line break. Zm9 carries 18 bits, enough for two bytes.
    const struct {
        const char* text;
        const char* prefix;                 // what the lenient reading keeps
        std::optional<std::string> strict;  // what the strict reading gives
    } cases[] = {
        {"Zm9v!YmFy", "foo", std::nullopt},            // a stranger character
        {"Zm9v\nYmFy", "foo", std::string("foobar")},  // a line break: strict skips white space
        {"Zg==Zm8=", "f", std::nullopt},               // data after the padding
        {"Zm9", "fo", std::string("fo")},              // unpadded tail
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64DecodePrefix(c.text), c.prefix) << c.text;
        EXPECT_EQ(base64DecodeStrict(c.text), c.strict) << c.text;
    }
}

}  // namespace
