#pragma once

#include <cstdint>

namespace engine {

// The 128-bit key with which compressed texture archives are decrypted, kept as four 32-bit
// parts, index 0 first. All parts start at 0.

// An index outside 0..3 is ignored with a log line.
void setTextureArchiveKeyPart(int index, std::uint32_t value);
// 0 for an index outside 0..3.
std::uint32_t getTextureArchiveKeyPart(int index);

}  // namespace engine
