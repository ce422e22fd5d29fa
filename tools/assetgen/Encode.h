#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

// Both encoders write no time or host data, so the same picture always gives the same bytes.
Bytes encodePng(const Canvas& picture);
// The picture is taken as opaque; `quality` is 1..100.
Bytes encodeJpeg(const Canvas& picture, int quality);

}  // namespace assetgen
