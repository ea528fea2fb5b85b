#include "codec/GlsChannel.h"

#include <cstdint>

#include "codec/FasDataBlock.h"
#include "support/DecimalNumber.h"
#include "support/TextHelpers.h"

namespace {

// 108.0 MHz in 25 kHz steps.
constexpr std::int64_t kStepsAt108 = 4320;
constexpr int kLastChannel = 39999;

TGlsChannel Refused(std::string error, std::string frequency = {}) {
  TGlsChannel c;
  c.FrequencyMHz = std::move(frequency);
  c.Error = std::move(error);
  return c;
}

// The text without a trailing unit "MHz" (any letter case) and the blanks around it.
std::string WithoutUnit(std::string_view text) {
  const std::string t = Trim(text);
  return t.size() >= 3 && SameText(std::string_view(t).substr(t.size() - 3), "MHz") ? Trim(t.substr(0, t.size() - 3))
                                                                                    : t;
}

}  // namespace

TGlsChannel GlsChannelOf(std::string_view frequencyText, unsigned selector) {
  const std::optional<TDecimal> mhz = TDecimal::Parse(WithoutUnit(frequencyText));
  if (!mhz) return Refused("VDB frequency \"" + std::string(Trim(frequencyText)) + "\" is not a number of MHz");
  static const TDecimal kLowest = *TDecimal::Parse("108.025");
  static const TDecimal kHighest = *TDecimal::Parse("117.950");
  if (Compare(*mhz, kLowest) < 0 || Compare(*mhz, kHighest) > 0) {
    return Refused("VDB frequency " + mhz->Text() + " MHz is outside the VDB band, 108.025 to 117.950 MHz");
  }
  const TDecimal::TQuantized steps = mhz->Quantize(1, 40);
  if (!steps.Exact()) {
    return Refused("VDB frequency " + mhz->Text() + " MHz is not on the 25 kHz channel grid");
  }
  // Three decimals, as frequencies of the 25 kHz grid are written: kHz.
  const std::string frequency = TDecimal::Scaled(steps.Count * 25, 3).Text();
  if (selector > FasMaxPathSelector) {
    return Refused(
        "reference path data selector " + std::to_string(selector) + " is above " + std::to_string(FasMaxPathSelector),
        frequency);
  }
  const std::int64_t channel = 20000 + (steps.Count - kStepsAt108) + 411 * static_cast<std::int64_t>(selector);
  if (channel > kLastChannel) {
    return Refused("20000 + 40 (" + frequency + " - 108.0) + 411 x " + std::to_string(selector) + " gives " +
                       std::to_string(channel) + ", above " + std::to_string(kLastChannel) + ": selector " +
                       std::to_string(selector) + " cannot be used on " + frequency + " MHz",
                   frequency);
  }
  TGlsChannel c;
  c.Number = static_cast<int>(channel);
  c.FrequencyMHz = frequency;
  return c;
}

TGlsChannel GlsChannelOf(std::string_view frequencyText, const TFASDBInfo& block) {
  if (!block.IsGbas()) return Refused("an SBAS block has no GLS channel number");
  const std::optional<unsigned> selector = UnsignedOf(block.PathSelector());
  if (!selector) return Refused("the block's reference path data selector cannot be read");
  return GlsChannelOf(frequencyText, *selector);
}

std::string GlsChannelText(const TGlsChannel& channel) {
  return channel.Number ? std::to_string(*channel.Number) : "none: " + channel.Error;
}
