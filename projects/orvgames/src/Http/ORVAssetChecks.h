#pragma once

#include <string>

#include "engine/base/Data.h"

namespace orvgames::assetchecks {

// Each answers whether the bytes are what their kind promises, the reason in `whyNot` when not.
// Any thread.

// A TrueType or OpenType file whose table directory lies inside it, with the tables a font
// needs to be opened and drawn.
bool isFont(const engine::Data& bytes, std::string* whyNot);
// An MP3 stream that decodes to samples without a decoding error.
bool isMp3Sound(const engine::Data& bytes, std::string* whyNot);
// A RIFF WAVE file with a PCM or float format chunk and its sample data inside the file.
bool isWavSound(const engine::Data& bytes, std::string* whyNot);

}  // namespace orvgames::assetchecks
