#pragma once

#include <cstdint>

// The colours of the approach pictures and exports, one place for the window,
// the PDF page, the SVG picture and the KML styles. Block A and block B are a
// blue and an orange that stay apart for the common colour vision
// deficiencies and in grey print. Every colour that labels a text reaches a
// contrast of 4.5:1 on the paper.

struct TPictureColor {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend bool operator==(const TPictureColor&, const TPictureColor&) = default;
};

inline constexpr TPictureColor PaletteBlockA{0, 90, 200};
inline constexpr TPictureColor PaletteBlockB{180, 90, 0};
inline constexpr TPictureColor PaletteMove{200, 0, 0};      // the LTP move between the blocks
inline constexpr TPictureColor PaletteInk{0, 0, 0};         // axes, scale bar, texts
inline constexpr TPictureColor PaletteGrid{210, 210, 210};  // grid lines of the profile
inline constexpr TPictureColor PaletteMuted{110, 110, 110};
inline constexpr TPictureColor PalettePaper{255, 255, 255};

// The colour of a block's side letter: 'A' blue, anything else orange.
constexpr TPictureColor SideColor(char side) { return side == 'A' ? PaletteBlockA : PaletteBlockB; }
