/*
 * Compares XXTEA encryption and decryption with fixed byte strings, then gives decryption inputs
 * whose size or hidden length word cannot be right and expects an empty result. A last test checks
 * that the texture archive key parts are stored by index and that a bad index changes none of
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "engine/platform/TextureArchiveKey.h"
#include "engine/platform/Xxtea.h"

namespace {

using namespace std::string_literals;

// The strings carry raw bytes, zeros included, so the values are written as std::string literals
// that know their own length. The encrypted text is the plain text padded to whole 4-byte words
// plus one length word: 1 byte becomes 4 + 4 = 8, and 43 bytes become 44 + 4 = 48.
struct Vector {
    std::string plain;
    std::string key;
    std::string encrypted;
};

// Worked out with a separate implementation of the published algorithm.
const Vector kVectors[] = {
    {"a"s, "gL7rQx"s, "\x95\x9a\x76\x9d\x6a\x72\x78\x6a"s},
    {"abcd"s, "gL7rQx"s, "\x96\xea\x0f\xda\x0e\x19\x66\x3b"s},
    {"hello, world"s, "gL7rQx"s, "\x9f\xc8\xd2\xd0\xd0\x10\x3a\xac\xa6\xdd\x36\xd0\x42\x03\x35\x37"s},
    {"\x00\x01\x02\xff\x00"
     "binary\x00"s,
     "0123456789abcdef"s, "\xca\x5d\xff\xdc\x7c\xff\xb6\xb6\xa7\xd9\x94\x50\xb0\xa8\x4f\x1e"s},
    // A key longer than 16 bytes is cut to 16.
    {"The quick brown fox jumps over the lazy dog"s, "0123456789abcdefEXTRA"s,
     "\xd6\x5f\xc7\x88\x94\x5d\xe1\x96\x8a\xbe\x2d\x43\x1f\x22\xb7\xa9\x60\xd8\xde\xfe\x44\x7b\x44\xe4"
     "\xa9\x3c\xdc\xd4\xc5\xd0\x01\x09\x58\x4e\x54\x6d\x5b\xe8\x3e\x0e\xcf\x2e\xe6\xc3\x89\x1f\x9f\x51"s},
};

TEST(Xxtea, MatchesIndependentVectorsBothWays)
{
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(engine::xxtea_encrypt(v.plain, v.key), v.encrypted);
        const std::string decrypted = engine::xxtea_decrypt(v.encrypted, v.key);
        EXPECT_EQ(decrypted, v.plain);
        EXPECT_EQ(decrypted.c_str()[decrypted.size()], '\0');
    }
    EXPECT_EQ(engine::xxtea_encrypt("", "gL7rQx"), "");
}

TEST(Xxtea, LengthWordOutsideItsRangeReadsAsEmpty)
{
    // Three words holding "abcdefgh" under "gL7rQx", with the length word set by hand: for
    // three words only 5 to 8 are possible lengths.
    struct Case {
        const char* label;
        std::string encrypted;
        std::string plain;
    };
    // Twelve bytes are two data words and the length word. Length 9 would need a third data word,
    // and length 4 would have fitted in one.
    const Case cases[] = {
        {"length 4", "\x85\x24\xf5\x77\xe9\x0f\xa5\x9a\x2d\x31\xf7\x91"s, ""},
        {"length 5", "\x7f\x75\x92\xc1\x29\x37\xb1\xe8\xac\x96\x0c\x48"s, "abcde"},
        {"length 8", "\x2a\x56\xd3\xbb\xca\xf3\x0c\x71\x0e\x1e\x32\x29"s, "abcdefgh"},
        {"length 9", "\xf6\xe7\xbf\x49\x14\x02\x3f\xae\xcf\x57\xc0\xbc"s, ""},
        {"length 2^32-1", "\x52\x4f\x8c\xca\xfc\x54\x58\xcb\xf1\x29\xcd\x21"s, ""},
        {"one word", "\x95\x9a\x76\x9d"s, ""},
        {"not whole words", "\x95\x9a\x76\x9d\x6a\x72\x78\x6a\x00\x00"s, ""},
        {"empty", ""s, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(engine::xxtea_decrypt(c.encrypted, "gL7rQx"), c.plain);
    }
    // A wrong key garbles the length word too. Four words allow only 9 to 12, so the result is
    // rejected instead of coming back as noise.
    EXPECT_EQ(engine::xxtea_decrypt(kVectors[2].encrypted, "wrong key"), "");
}

TEST(TextureArchiveKey, KeepsFourPartsByIndexAndIgnoresOthers)
{
    const std::uint32_t parts[] = {0x5A17C3E9u, 0x0D9B4F62u, 0xB3E8217Au, 0x6C40F5D1u};
    for (int i = 0; i < 4; ++i) {
        engine::setTextureArchiveKeyPart(i, parts[i]);
    }
    LogCapture log;
    // Each bad index logs one line. The parts are read again afterwards to show that neither call
    // overwrote a neighbour.
    engine::setTextureArchiveKeyPart(4, 1);
    engine::setTextureArchiveKeyPart(-1, 1);
    EXPECT_EQ(log.lines().size(), 2u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine::getTextureArchiveKeyPart(i), parts[i]);
    }
    EXPECT_EQ(engine::getTextureArchiveKeyPart(4), 0u);
}

}  // namespace
