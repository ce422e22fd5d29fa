#pragma once

#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

// MP3 through the LAME encoder, constant bit rate, with the encoder's delay and padding in its
// info frame so that decoders trim them and loops stay seamless. `right` empty means mono.
Bytes encodeMp3(const Sound& left, const Sound& right, int kilobitsPerSecond);
// 16-bit PCM WAV.
Bytes encodeWav(const Sound& mono);

}  // namespace assetgen
