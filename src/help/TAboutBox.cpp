/*
 * Builds a fixed-size dialog from set pixel rectangles and makes it reachable through
 * windows().aboutBox. The constructor stores that pointer last, when the children exist, and the
 * destructor withdraws it, so the entry does not outlive the dialog it names. In between, showing
 * the dialog centres it and OK closes it with accept().
 */
#include "help/TAboutBox.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "help/ScreenPlacement.h"
#include "platform/EditorWindows.h"

namespace quillet {
namespace {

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

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(298, 146);
  setSizeGripEnabled(false);

  // A box sunken around its edge and raised inside it: the groove of a lowered outer and a
  // raised inner bevel.
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // The labels are placed relative to this frame: at x = 2 and 277 wide, they leave 2 pixels free
  // on either side of its 281.
  Panel1->setGeometry(8, 8, 281, 105);
  Panel1->setFrameShape(QFrame::Box);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setMidLineWidth(0);

  ProductName = addLabel(Panel1, "ProductName", QStringLiteral("Quillet"), QRect(2, 2, 277, 23));
  Version = addLabel(Panel1, "Version", QStringLiteral("Version: 0.95"), QRect(2, 24, 277, 25));
  Notice = addLabel(Panel1, "Notice", QStringLiteral("An editor for NES and SNES tile maps."),
                    QRect(2, 56, 277, 25));

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(111, 116, 75, 25);
  OKButton->setDefault(true);
  // With `this` as the context object, the connection ends with the dialog, so the lambda cannot
  // run on a destroyed one.
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

  windows().aboutBox = this;
}

TAboutBox::~TAboutBox() {
  // A box built later takes over the entry; destroying the earlier one must then leave the newer
  // pointer in place.
  if (windows().aboutBox == this) windows().aboutBox = nullptr;
}

void TAboutBox::OKButtonClick() {
  accept();
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  placeAtScreenCentre(this);
}

}  // namespace quillet
