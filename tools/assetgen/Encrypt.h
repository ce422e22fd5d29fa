#pragma once

#include <filesystem>

#include "tools/assetgen/Pack.h"

namespace assetgen {

// One file as the game's decoder expects it: the asset sign, then the bytes encrypted with
// XXTEA under the asset key (both from the generated settings).
Bytes encryptAsset(const Bytes& plain);
// Writes an encrypted copy of every file under `plainRoot` into `pack`.
bool encryptPack(const std::filesystem::path& plainRoot, Pack& pack);

}  // namespace assetgen
