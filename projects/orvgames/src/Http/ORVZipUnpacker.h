#pragma once

#include <cstdint>
#include <string>

namespace orvgames {

// Unpacks a downloaded package into its storage directory, entry by entry, in 8,192-byte chunks.
// The package comes from a server, so an entry is refused, and the unpack fails, when its name
// is absolute or has a ".." segment, when it would pass through a symbolic link, or when the
// bytes unpacked so far pass `sizeLimit`; a package of more than `entryLimit` entries is refused
// before anything is written. Files written before a failure stay.
//
// `directory` ends with '/'. Missing parent directories of an entry are created.
bool unpackZip(const std::string& zipPath, const std::string& directory, std::uint64_t sizeLimit,
               std::uint64_t entryLimit);

}  // namespace orvgames
