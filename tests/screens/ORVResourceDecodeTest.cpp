/*
 * Checks the decoder for resource files that consist of a signature followed by XXTEA cipher text.
 * Data that starts with the signature is decrypted; other data comes back unchanged, and so does
 * everything while the key or the signature is not set. Decoder and file reader are shared by the
 * whole process, so each test starts with a fresh key and signature, and afterwards these and the
 * reader's hook are cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/ORVResourceDecode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "support/TempDirectory.h"

namespace {

using engine::Data;
using orvgames::ORVResourceDecode;

const std::string kKey = "k3yAbc";
const std::string kSign = "SIGNATURE";

Data bytes(const std::string& text)
{
    return Data(text.data(), text.size());
}

class ORVResourceDecodeTest : public ::testing::Test {
protected:
    // The lengths are passed separately from the text, so 6 and 9 must be changed together with
    // kKey and kSign.
    void SetUp() override { decoder.setXXTeaKey(kKey.data(), 6, kSign.data(), 9); }
    void TearDown() override
    {
        decoder.cleanupXXTEAKeyAndSign();
        engine::FileUtils::getInstance().setDecodeHook({});
    }

    ORVResourceDecode& decoder = *ORVResourceDecode::getInstance();
};

TEST_F(ORVResourceDecodeTest, SignedFilesAreDecrypted)
{
    const std::string plain = "the picture's bytes";
    const Data decoded = decoder.decodeData(bytes(kSign + engine::xxtea_encrypt(plain, kKey)));
    EXPECT_EQ(decoded.toString(), plain);
}

TEST_F(ORVResourceDecodeTest, UnsignedFilesPassThroughUnchanged)
{
    const std::string encrypted = engine::xxtea_encrypt("secret", kKey);
    std::string lastByteDiffers = kSign;
    lastByteDiffers.back() = 'X';
    // The first file differs from the signature only in its ninth byte, and the second is shorter
    // than the signature, so a full comparison must not be tried on it. The last one is empty.
    for (const std::string& file :
         {lastByteDiffers + encrypted, std::string("SIGN"), std::string("plain png"), std::string()}) {
        EXPECT_EQ(decoder.decodeData(bytes(file)).toString(), file);
    }
}

TEST_F(ORVResourceDecodeTest, ASignedFileWithABadLengthWordReadsAsEmpty)
{
    std::string encrypted = engine::xxtea_encrypt("twelve bytes", kKey);
    // Damaging a word of the cipher text scrambles the decrypted length word.
    encrypted[0] = static_cast<char>(encrypted[0] ^ 0x5a);
    EXPECT_TRUE(decoder.decodeData(bytes(kSign + encrypted)).isNull());
    // A signature with nothing behind it gives null data too, while an unsigned file of any length
    // is returned as it is.
    EXPECT_TRUE(decoder.decodeData(bytes(kSign)).isNull());
}

TEST_F(ORVResourceDecodeTest, AMissingKeyOrSignTurnsDecodingOff)
{
    const std::string file = kSign + engine::xxtea_encrypt("data", kKey);
    struct Case {
        const char* key;
        int keyLength;
        const char* sign;
        int signLength;
    };
    // Each case spoils one argument: a null pointer with a good length, or a good pointer with
    // length 0. It replaces the working key from SetUp(), and the signed file must come back with
    // its signature still in front.
    for (const Case& c : {Case{nullptr, 6, kSign.data(), 9}, Case{kKey.data(), 0, kSign.data(), 9},
                          Case{kKey.data(), 6, nullptr, 9}, Case{kKey.data(), 6, kSign.data(), 0}}) {
        decoder.setXXTeaKey(c.key, c.keyLength, c.sign, c.signLength);
        EXPECT_FALSE(decoder.isEnabled());
        EXPECT_EQ(decoder.decodeData(bytes(file)).toString(), file);
    }
}

TEST_F(ORVResourceDecodeTest, TheFileReaderDecodesThroughTheHook)
{
    TempDirectory temp;
    auto& files = engine::FileUtils::getInstance();
    files.writeStringToFile(kSign + engine::xxtea_encrypt("level data", kKey), temp / "signed.bin");
    files.writeStringToFile("plain", temp / "plain.bin");
    // From here on callers of the reader get the decrypted text without calling the decoder
    // themselves.
    decoder.installFileHook();
    EXPECT_EQ(files.getStringFromFile(temp / "signed.bin"), "level data");
    EXPECT_EQ(files.getStringFromFile(temp / "plain.bin"), "plain");
}

}  // namespace
