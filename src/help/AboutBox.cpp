/*
 * Builds a fixed-size dialog whose frame, labels and button sit at set pixel positions, with no
 * layout to move them. The constructor makes the children once, so the same dialog can be shown
 * repeatedly. Showing it centres it on its screen, and OK ends it through accept().
 */
#include "help/AboutBox.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "help/ScreenPlacement.h"

namespace quillet {
namespace {

// The font size is in pixels, like the rectangles, so the text does not outgrow them when the
// screen's dots per inch change. The panel owns the label, and `rect` counts from the panel's
// corner.
QLabel* addLabel(QWidget* panel, const char* name, const QString& text, const QRect& rect) {
  auto* label = new QLabel(text, panel);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(rect);
  label->setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("Georgia"));
  font.setPixelSize(13);
  label->setFont(font);
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("aboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(298, 146);
  setSizeGripEnabled(false);

  // A box sunken around its edge and raised inside it: the groove of a lowered outer and a
  // raised inner bevel.
  panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("panel"));
  panel->setGeometry(8, 8, 281, 105);
  panel->setFrameShape(QFrame::Box);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);

  productNameLabel =
      addLabel(panel, "productNameLabel", QStringLiteral("Quillet"), QRect(2, 2, 277, 23));
  versionLabel =
      addLabel(panel, "versionLabel", QStringLiteral("Version: 0.95"), QRect(2, 24, 277, 25));
  noticeLabel =
      addLabel(panel, "noticeLabel", QStringLiteral("An editor for NES and SNES tile maps."),
               QRect(2, 56, 277, 25));

  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  // Centred by hand: 111 pixels are left of the button and 298 - 111 - 75 = 112 right of it.
  okButton->setGeometry(111, 116, 75, 25);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, [this] { okClicked(); });
}

void AboutBox::okClicked() {
  accept();
}

// Runs at every show, so a box the user has moved is back in the centre next time.
void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  placeAtScreenCentre(this);
}

}  // namespace quillet
