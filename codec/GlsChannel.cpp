#include "codec/GlsChannel.h"

#include <charconv>
#include <cstdint>

#include "codec/FasDataBlock.h"
#include "support/DecimalNumber.h"
#include "support/TextHelpers.h"

namespace {

// 108.0 MHz in 25 kHz steps; the band's first channel, 108.025 MHz, is step 4321.
constexpr std::int64_t kStepsAt108 = 4320;
constexpr std::int64_t kFirstStep = 4321;
constexpr int kFirstChannel = 20001;
constexpr int kLastChannel = 39999;
constexpr unsigned kMaxSelector = 48;

TGlsChannel Refused(std::string error, std::string frequency = {}) {
  TGlsChannel c;
  c.FrequencyMHz = std::move(frequency);
  c.Error = std::move(error);
  return c;
}

// The text without a trailing unit "MHz" (any letter case) and the blanks around it.
std::string_view WithoutUnit(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.size() >= 3 && SameText(t.substr(t.size() - 3), "MHz")) t.remove_suffix(3);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

TGlsChannel GlsChannelOf(std::string_view frequencyText, unsigned selector) {
  const std::string_view number = WithoutUnit(frequencyText);
  const std::optional<TDecimal> mhz = TDecimal::Parse(number);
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
  // Three decimals, as frequencies of the 25 kHz grid are written.
  const std::int64_t kHz = steps.Count * 25;
  std::string frequency = std::to_string(kHz / 1000) + ".";
  const std::string fraction = std::to_string(1000 + kHz % 1000);
  frequency += fraction.substr(1);
  if (selector > kMaxSelector) {
    return Refused("reference path data selector " + std::to_string(selector) + " is above 48", frequency);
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
  c.FrequencyMHz = std::move(frequency);
  static_assert(20000 + (kFirstStep - kStepsAt108) == kFirstChannel, "the lowest channel is 20001");
  return c;
}

TGlsChannel GlsChannelOf(std::string_view frequencyText, const TFASDBInfo& block) {
  if (!block.IsGbas()) return Refused("an SBAS block has no GLS channel number");
  const std::string& text = block.PathSelector();
  unsigned selector = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), selector);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    return Refused("the block's reference path data selector cannot be read");
  }
  return GlsChannelOf(frequencyText, selector);
}

std::string GlsChannelText(const TGlsChannel& channel) {
  return channel.Number ? std::to_string(*channel.Number) : "none: " + channel.Error;
}
