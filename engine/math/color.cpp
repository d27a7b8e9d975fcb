/*
 * Blends colours channel by channel and converts hex digits to float channels.
 */
#include "engine/math/color.h"

#include "engine/math/scalar.h"

namespace rt {

Color Color::Lerp(Color a, Color b, float t) {
  // Without the clamp, t outside [0, 1] would run past a or b.
  t = scalar::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Six digits fill only three channels, so alpha keeps its 1.
  float channel[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Maps 0 to 255 onto 0 to 1: "80" is 128, giving about 0.502.
    channel[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace rt
