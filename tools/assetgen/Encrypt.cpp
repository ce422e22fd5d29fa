/*
 * Encrypts game assets, one byte block at a time or as a whole folder copied into a Pack.
 * encryptPack gives encryptAsset to the pack as its file encoder and then adds the plain files
 * under their relative paths.
 */
#include "tools/assetgen/Encrypt.h"

#include <GlintrailSettings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Xxtea.h"

namespace assetgen {

Bytes encryptAsset(const Bytes& plain)
{
    const std::string_view data(reinterpret_cast<const char*>(plain.data()), plain.size());
    const std::string cipher = engine::xxtea_encrypt(data, glintrail::settings::kAssetKey);
    const std::string_view sign = glintrail::settings::kAssetSign;
    Bytes out(sign.size() + cipher.size());
    std::memcpy(out.data(), sign.data(), sign.size());
    std::memcpy(out.data() + sign.size(), cipher.data(), cipher.size());
    return out;
}

bool encryptPack(const std::filesystem::path& plainRoot, Pack& pack)
{
    std::error_code error;
    // With the error code argument a missing folder gives false here instead of an exception.
    if (!std::filesystem::is_directory(plainRoot, error)) {
        std::fprintf(stderr, "assetgen: no pack at %s\n", plainRoot.string().c_str());
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(plainRoot)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting makes the order of adding repeatable.
    std::sort(files.begin(), files.end());
    // Must come before the files are added, because they are handed over as plain bytes.
    pack.setFileEncoder(encryptAsset);
    for (const std::filesystem::path& path : files) {
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        pack.addFile(std::filesystem::relative(path, plainRoot).generic_string(), bytes);
    }
    return !pack.failed();
}

}  // namespace assetgen
