#pragma once
// The NTSC decoding model behind the editor's default NES master palette (data/nes-master.pal).
// make_nes_palette writes its 192 bytes; a test checks the committed file against it.
//
// The console makes its picture signal from a colour number's hue (bits 0-3) and luminance
// (bits 4-5): over each cycle of the 3.58 MHz colour subcarrier the signal is a square wave
// between a low and a high level of that luminance, high for half of the cycle. The twelve
// hues 1-12 start that half at twelve phases 30 degrees apart; hue 0 stays at the high level and
// hue 13 at the low level the whole cycle (greys), hues 14 and 15 send the black level.
// A television takes the average of the cycle as luma (Y) and the cycle's fundamental, against
// its reference phases, as the two chroma signals (I and Q), then turns YIQ into RGB.
//
// Parameters (signal levels in volts at the video output, terminated):
// - low levels of luminance 0-3:  0.228, 0.312, 0.552, 0.880
// - high levels of luminance 0-3: 0.616, 0.840, 1.100, 1.100
// - black 0.312 (luminance 1's low level), white 1.100; a level v is (v - black) / (white - black)
// - hue h's high half is centred at the phase 30 (h - 2) degrees from the U axis (the blue
//   difference axis), so hue 8's centre lies on the colour burst (180 degrees); the wave is sampled
//   12 times a cycle, at the middle of each 30-degree step
// - I at 123 degrees, Q at 33 degrees: I = 2/12 sum v cos(phase - 123), Q alike with 33
// - YIQ to RGB with the FCC matrix: R = Y + 0.956 I + 0.621 Q, G = Y - 0.272 I - 0.647 Q,
//   B = Y - 1.106 I + 1.703 Q, each channel clamped to 0..1
// - the television's gamma 2.2 (linear light = channel^2.2), then encoded for a computer screen
//   with the sRGB curve, rounded to 8 bits
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace quillet::nes_palette_model {

constexpr double kLowLevels[4] = {0.228, 0.312, 0.552, 0.880};
constexpr double kHighLevels[4] = {0.616, 0.840, 1.100, 1.100};
constexpr double kBlack = 0.312;
constexpr double kWhite = 1.100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTvGamma = 2.2;

inline double srgbEncode(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

inline std::uint8_t toByte(double channel) {
  const double linear = std::pow(std::clamp(channel, 0.0, 1.0), kTvGamma);
  return static_cast<std::uint8_t>(std::lround(255 * srgbEncode(linear)));
}

// The RGB of colour number n (0-63).
inline std::array<std::uint8_t, 3> colourOf(int n) {
  const int hue = n & 15, luminance = n >> 4 & 3;
  double low = kLowLevels[luminance], high = kHighLevels[luminance];
  if (hue == 0) low = high;
  if (hue == 13) high = low;
  if (hue >= 14) low = high = kBlack;
  const double centre = 30.0 * (hue - 2);
  double y = 0, i = 0, q = 0;
  for (int s = 0; s < 12; ++s) {
    const double phase = 30.0 * s + 15.0;
    // High within 90 degrees either side of the hue's centre.
    const double offset = std::remainder(phase - centre, 360.0);
    const double level = std::abs(offset) < 90.0 ? high : low;
    const double v = (level - kBlack) / (kWhite - kBlack);
    y += v / 12;
    i += v * std::cos((phase - 123.0) * kPi / 180) * 2 / 12;
    q += v * std::cos((phase - 33.0) * kPi / 180) * 2 / 12;
  }
  const double r = y + 0.956 * i + 0.621 * q;
  const double g = y - 0.272 * i - 0.647 * q;
  const double b = y - 1.106 * i + 1.703 * q;
  return {toByte(r), toByte(g), toByte(b)};
}

// The 64 colours as 192 bytes, red, green, blue each.
inline std::array<std::uint8_t, 192> masterPalette() {
  std::array<std::uint8_t, 192> bytes{};
  for (int n = 0; n < 64; ++n) {
    const auto rgb = colourOf(n);
    std::copy(rgb.begin(), rgb.end(), bytes.begin() + 3 * n);
  }
  return bytes;
}

}  // namespace quillet::nes_palette_model
