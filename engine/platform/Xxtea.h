#pragma once

#include <string>
#include <string_view>

namespace engine {

// Corrected block TEA (XXTEA) on little-endian 32-bit words with a 128-bit key: a shorter key
// is padded with zero bytes, a longer one cut to 16 bytes. The encrypted form is the data padded
// with zeros to whole words followed by one word holding the data's length, all encrypted.

// Empty for empty data.
std::string xxtea_encrypt(std::string_view data, std::string_view key);

// The plain bytes, followed in memory by a zero byte (std::string keeps one), so decrypted text
// reads in place. Empty unless the data is at least two whole words and, for n words, the length
// word lies between 4n - 7 and 4n - 4.
std::string xxtea_decrypt(std::string_view data, std::string_view key);

}  // namespace engine
