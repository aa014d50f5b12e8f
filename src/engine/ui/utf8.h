#pragma once
// UTF-8 to code points for the text layout. A broken sequence becomes U+FFFD, one per bad
// byte, so a bad string still lays out with visible replacement marks instead of failing.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;  ///< stands for undecodable bytes

/// The code points of a UTF-8 string.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
