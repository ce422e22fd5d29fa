#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Base64 with the standard alphabet and "=" padding, no line breaks.
std::string base64Encode(std::string_view bytes);

// Two answers to bad input, because the callers need both:
// - base64DecodePrefix reads up to the first character outside the alphabet ("=" included) and
//   returns every byte decoded from the characters before it (stored values the game wrote itself;
//   a damaged one decodes as far as it is intact);
// - base64DecodeStrict skips white space (line-wrapped files), accepts "=" only at the end, and
//   returns nothing for any other character (data from outside, where half a picture is no picture).
std::string base64DecodePrefix(std::string_view text);
std::optional<std::string> base64DecodeStrict(std::string_view text);

}  // namespace engine
