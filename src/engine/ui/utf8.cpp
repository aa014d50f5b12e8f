/*
 * Decodes bytes in one pass: the lead byte sets the sequence length, the following bytes add six
 * bits each, and the result is range-checked before it is stored.
 */
#include "engine/ui/utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each pass emits one code point for at least one byte, so this capacity suffices.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    // Refuses a sequence cut off by the end of the text before its bytes are read.
    bool ok = i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are refused like broken bytes.
    static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMinimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(kReplacementCharacter);
      // Skips only the lead: E2 82 41 yields two replacement marks and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
