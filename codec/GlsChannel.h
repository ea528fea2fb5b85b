#pragma once

#include <optional>
#include <string>
#include <string_view>

class TFASDBInfo;

// The GLS channel number of a GBAS approach: the five digits a pilot selects,
// which tune the VHF data broadcast (VDB) and pick the approach by its
// reference path data selector (RPDS):
//   channel = 20000 + 40 (F - 108.0) + 411 RPDS, F in MHz, 20001 to 39999
// (ICAO Annex 10 Vol I, App. B 3.6.5.7; docs/gbas.md). The VDB channels lie
// on the 25 kHz grid from 108.025 to 117.950 MHz, so 40 (F - 108.0) is a whole
// number from 1 to 398. Texts are the system's single-byte texts.

struct TGlsChannel {
  // The channel number; nothing when there is none (Error says why).
  std::optional<int> Number;
  // The frequency as read, with three decimals ("113.550"); empty when it
  // could not be read.
  std::string FrequencyMHz;
  std::string Error;
};

// The channel of Selector on the VDB frequency FrequencyText, in MHz
// ("113.55", "113.550", "113.550 MHz"; a full stop, no exponent).
TGlsChannel GlsChannelOf(std::string_view frequencyText, unsigned selector);
// The channel of a decoded block's selector; an SBAS block has none.
TGlsChannel GlsChannelOf(std::string_view frequencyText, const TFASDBInfo& block);

// "22277", or "none: " and the reason.
std::string GlsChannelText(const TGlsChannel& channel);
