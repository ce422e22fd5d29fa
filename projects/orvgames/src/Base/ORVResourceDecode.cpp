/*
 * Recognises encrypted data by a leading sign and decrypts the rest with the stored key.
 * setXXTeaKey supplies both, and installFileHook routes the engine's file reads through
 * decodeData.
 */
#include "Base/ORVResourceDecode.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"

namespace orvgames {

ORVResourceDecode* ORVResourceDecode::getInstance()
{
    static ORVResourceDecode* instance = new ORVResourceDecode();
    return instance;
}

void ORVResourceDecode::setXXTeaKey(const char* key, int keyLength, const char* sign, int signLength)
{
    // Clearing first means that rejected arguments leave decoding off instead of keeping the old
    // key.
    cleanupXXTEAKeyAndSign();
    if (!key || keyLength <= 0 || !sign || signLength <= 0) {
        return;
    }
    _key.assign(key, static_cast<std::size_t>(keyLength));
    _sign.assign(sign, static_cast<std::size_t>(signLength));
    _enabled = true;
}

void ORVResourceDecode::cleanupXXTEAKeyAndSign()
{
    _enabled = false;
    _key.clear();
    _sign.clear();
}

engine::Data ORVResourceDecode::decodeData(engine::Data data) const
{
    if (!_enabled || !data.view().starts_with(_sign)) {
        return data;
    }
    // Only the bytes after the sign are decrypted: a 4-byte sign on 100 bytes leaves 96.
    const std::string plain = engine::xxtea_decrypt(data.view().substr(_sign.size()), _key);
    return engine::Data(plain.data(), plain.size());
}

void ORVResourceDecode::installFileHook()
{
    engine::FileUtils::getInstance().setDecodeHook([this](engine::Data data) { return decodeData(std::move(data)); });
}

}  // namespace orvgames
