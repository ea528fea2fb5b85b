#pragma once

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TFASDBInfo;

// The "GLS channel numbers" dialog: the VDB frequency of a GBAS ground
// station typed once, and the channel number of each decoded block on it
// (codec/GlsChannel), updated as the frequency is typed. Blocks are those of
// the window; a side without a decoded block says so.
class TfoGlsChannel final : public QDialog {
  Q_OBJECT

 public:
  // BlockA, BlockB: the decoded blocks, or nullptr. Frequency: the text to start with.
  TfoGlsChannel(const TFASDBInfo* blockA, const TFASDBInfo* blockB, const std::string& frequency,
                QWidget* parent = nullptr);

  // The frequency as typed (ASCII; a text of other characters names no frequency).
  std::string Frequency() const;

  QLineEdit* edFrequency() const { return FEdFrequency; }
  // Side 0: Block A; 1: Block B.
  QLabel* lbChannel(int side) const { return FLbChannels[static_cast<std::size_t>(side)]; }
  QPushButton* btClose() const { return FBtClose; }

 private:
  void ShowChannels();

  std::array<const TFASDBInfo*, 2> FBlocks{};
  QLineEdit* FEdFrequency = nullptr;
  std::array<QLabel*, 2> FLbChannels{};
  QPushButton* FBtClose = nullptr;
};

// The line of a side in the dialog: "Block A: GLS channel 22277", the
// reason there is none, "Block B: not decoded", or, while no frequency is
// typed, what the block's selector is.
std::string GlsChannelLine(char letter, const TFASDBInfo* block, const std::string& frequency);
