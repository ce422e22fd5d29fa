#pragma once

#include <string>

#include "engine/base/Data.h"

namespace orvgames {

// The hook through which the engine reads every asset file. A file that begins with the sign
// is XXTEA-encrypted after it and is decrypted; any other file passes through unchanged, so
// plain and encrypted assets mix freely. Configured on the main thread at launch, then read
// from whatever thread reads files.
class ORVResourceDecode {
public:
    // Created on first use, never destroyed.
    static ORVResourceDecode* getInstance();

    // A null pointer or a zero length for either the key or the sign turns decoding off;
    // otherwise both are copied and decoding is on.
    void setXXTeaKey(const char* key, int keyLength, const char* sign, int signLength);
    void cleanupXXTEAKeyAndSign();
    bool isEnabled() const { return _enabled; }

    // The decrypted bytes of a signed file (empty when they do not decrypt), else `data` as it is.
    engine::Data decodeData(engine::Data data) const;

    // Makes the engine's file reader pass every file through decodeData.
    void installFileHook();

private:
    ORVResourceDecode() = default;

    bool _enabled = false;
    std::string _key;
    std::string _sign;
};

}  // namespace orvgames
