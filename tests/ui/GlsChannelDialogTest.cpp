#include "ui/GlsChannelDialog.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/FasDataBlock.h"
#include "common/BlockCases.h"
#include "common/WindowFixture.h"
#include "ui/QtText.h"

namespace {

using namespace blockcases;

// A ground station engineer decodes a GLS block and its LPV twin, types the
// station's frequency, and reads the channel of the GBAS block; the SBAS
// block is said to have none. The frequency is there again next time.
class GlsChannelInWindow : public TWindowFixture {};

TEST_F(GlsChannelInWindow, EachBlocksChannelAsTheFrequencyIsTyped) {
  std::vector<std::string> lines;
  std::string startedWith;
  W->SetGlsChannelDialogRunner([&](TfoGlsChannel& d) {
    startedWith = d.Frequency();
    lines = {FromQt(d.lbChannel(0)->text()), FromQt(d.lbChannel(1)->text())};
    d.edFrequency()->setText(QStringLiteral("113.55"));
    lines.push_back(FromQt(d.lbChannel(0)->text()));
    lines.push_back(FromQt(d.lbChannel(1)->text()));
    d.edFrequency()->setText(QStringLiteral("113.56"));
    lines.push_back(FromQt(d.lbChannel(0)->text()));
    d.edFrequency()->setText(QStringLiteral("113.550 MHz"));
  });
  Decode(TBlockSide::sdA, GbasDataSet);
  Trigger("acGlsChannel");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Block A: reference path data selector 5; type the VDB frequency",
                       "Block B: not decoded",
                       "Block A: GLS channel 22277",
                       "Block B: not decoded",
                       "Block A: none: VDB frequency 113.56 MHz is not on the 25 kHz channel grid",
                   }));
  EXPECT_EQ(startedWith, "");

  Decode(TBlockSide::sdB, GbasTwin);
  W->SetGlsChannelDialogRunner([&](TfoGlsChannel& d) {
    startedWith = d.Frequency();
    lines = {FromQt(d.lbChannel(0)->text()), FromQt(d.lbChannel(1)->text())};
  });
  Trigger("acGlsChannel");
  EXPECT_EQ(startedWith, "113.550 MHz");
  EXPECT_EQ(lines, (std::vector<std::string>{"Block A: GLS channel 22277",
                                             "Block B: none: an SBAS block has no GLS channel number"}));
}

}  // namespace
