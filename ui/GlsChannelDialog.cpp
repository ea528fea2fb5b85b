#include "ui/GlsChannelDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "codec/FasDataBlock.h"
#include "codec/GlsChannel.h"
#include "support/TextHelpers.h"
#include "ui/DialogPlacement.h"
#include "ui/Fonts.h"
#include "ui/QtText.h"

std::string GlsChannelLine(char letter, const TFASDBInfo* block, const std::string& frequency) {
  std::string line = std::string("Block ") + letter + ": ";
  if (block == nullptr) return line + "not decoded";
  if (block->IsGbas() && Trim(frequency).empty()) {
    return line + "reference path data selector " + block->PathSelector() + "; type the VDB frequency";
  }
  const TGlsChannel channel = GlsChannelOf(frequency, *block);
  return line + (channel.Number ? "GLS channel " + std::to_string(*channel.Number) : GlsChannelText(channel));
}

TfoGlsChannel::TfoGlsChannel(const TFASDBInfo* blockA, const TFASDBInfo* blockB, const std::string& frequency,
                             QWidget* parent)
    : QDialog(parent), FBlocks{blockA, blockB} {
  setObjectName(QStringLiteral("foGlsChannel"));
  setWindowTitle(QStringLiteral("GLS channel numbers"));
  setFont(TahomaFont(11));

  FEdFrequency = new QLineEdit(ToQt(frequency), this);
  FEdFrequency->setObjectName(QStringLiteral("edFrequency"));
  FEdFrequency->setPlaceholderText(QStringLiteral("108.025 to 117.950"));
  FEdFrequency->setToolTip(QStringLiteral("The ground station's VHF data broadcast frequency, MHz, 25 kHz steps"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&VDB frequency (MHz):"), FEdFrequency);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  for (std::size_t i = 0; i < FLbChannels.size(); ++i) {
    FLbChannels[i] = new QLabel(this);
    FLbChannels[i]->setObjectName(QStringLiteral("lbChannel%1").arg(QChar(static_cast<char16_t>(u'A' + i))));
    FLbChannels[i]->setWordWrap(true);
    FLbChannels[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FLbChannels[i]);
  }
  auto* note = new QLabel(QStringLiteral("Channel = 20000 + 40 (F - 108.0) + 411 RPDS, 20001 to 39999."), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(this);
  FBtClose = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
  FBtClose->setObjectName(QStringLiteral("btClose"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FEdFrequency, &QLineEdit::textChanged, this, [this] { ShowChannels(); });

  ShowChannels();
  FEdFrequency->setFocus();
  const int width = fontMetrics().horizontalAdvance(
      QStringLiteral("Block A: none: VDB frequency 113.56 MHz is not on the 25 kHz channel grid"));
  resize(DialogSizeOnScreen(*this, parent, QSize(width + 40, sizeHint().height())));
}

std::string TfoGlsChannel::Frequency() const { return Utf8ToWin1252(QtToUtf8(FEdFrequency->text())); }

void TfoGlsChannel::ShowChannels() {
  for (std::size_t i = 0; i < FBlocks.size(); ++i) {
    FLbChannels[i]->setText(ToQt(GlsChannelLine(static_cast<char>('A' + i), FBlocks[i], Frequency())));
  }
}
