/*
 * Encrypts and decrypts byte strings with XXTEA. Both directions turn the bytes into little-endian
 * words, transform the whole array in place and write it back as bytes. Encryption appends the
 * length as a last word, and decryption uses that word to check the result and cut the padding
 * off.
 */
#include "engine/platform/Xxtea.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

using Word = std::uint32_t;
using Key = std::array<Word, 4>;

constexpr Word kDelta = 0x9E3779B9u;

Word readWord(const unsigned char* bytes)
{
    return Word{bytes[0]} | Word{bytes[1]} << 8 | Word{bytes[2]} << 16 | Word{bytes[3]} << 24;
}

void writeWord(Word word, char* out)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(word >> (8 * i));
    }
}

// Zero-padded to whole words.
std::vector<Word> toWords(std::string_view bytes)
{
    std::vector<Word> words((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= Word{static_cast<unsigned char>(bytes[i])} << (8 * (i % 4));
    }
    return words;
}

Key toKey(std::string_view key)
{
    unsigned char padded[16] = {};
    for (std::size_t i = 0; i < key.size() && i < sizeof padded; ++i) {
        padded[i] = static_cast<unsigned char>(key[i]);
    }
    return {readWord(padded), readWord(padded + 4), readWord(padded + 8), readWord(padded + 12)};
}

Word mix(Word sum, Word y, Word z, std::size_t p, Word e, const Key& key)
{
    // Both p & 3 and e lie in 0..3, so their exclusive-or is a valid key index.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// Both need at least two words.
void encryptWords(std::vector<Word>& v, const Key& key)
{
    const std::size_t n = v.size();
    Word sum = 0;
    Word z = v[n - 1];
    // Short data gets more rounds: 2 words take 6 + 26 = 32, 53 or more take 6.
    for (std::size_t round = 6 + 52 / n; round > 0; --round) {
        sum += kDelta;
        const Word e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < n; ++p) {
            const Word y = v[(p + 1) % n];
            z = v[p] += mix(sum, y, z, p, e, key);
        }
    }
}

void decryptWords(std::vector<Word>& v, const Key& key)
{
    const std::size_t n = v.size();
    const std::size_t rounds = 6 + 52 / n;
    // Starts from the sum encryption ended with, wrapped to 32 bits alike, and steps back. Words
    // also go last to first, so each is undone with the same neighbours it was mixed with.
    Word sum = static_cast<Word>(rounds) * kDelta;
    Word y = v[0];
    for (std::size_t round = rounds; round > 0; --round) {
        const Word e = (sum >> 2) & 3;
        for (std::size_t p = n; p-- > 0;) {
            const Word z = v[(p + n - 1) % n];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        sum -= kDelta;
    }
}

}  // namespace

std::string xxtea_encrypt(std::string_view data, std::string_view key)
{
    if (data.empty() || data.size() > 0xFFFFFFFFu) {
        return {};
    }
    std::vector<Word> words = toWords(data);
    // The length word also guarantees the two words encryptWords() needs: 5 bytes become 2 words
    // plus this one, 12 bytes in all.
    words.push_back(static_cast<Word>(data.size()));
    encryptWords(words, toKey(key));

    std::string out(words.size() * 4, '\0');
    for (std::size_t i = 0; i < words.size(); ++i) {
        writeWord(words[i], &out[4 * i]);
    }
    return out;
}

std::string xxtea_decrypt(std::string_view data, std::string_view key)
{
    if (data.size() < 8 || data.size() % 4 != 0) {
        return {};
    }
    std::vector<Word> words = toWords(data);
    decryptWords(words, toKey(key));

    const std::size_t length = words.back();
    const std::size_t n = words.size();
    // Only lengths that pad to exactly n - 1 words pass: for n = 3 these are 5 to 8.
    if (length + 7 < 4 * n || length > 4 * n - 4) {
        return {};
    }
    std::string out(4 * (n - 1), '\0');
    for (std::size_t i = 0; i + 1 < n; ++i) {
        writeWord(words[i], &out[4 * i]);
    }
    out.resize(length);
    return out;
}

}  // namespace engine
