// The "Attribute Bits" group of the Tile Editor: six independent toggles, one per attribute
// bit of the current Map Value, each carrying its bit mask as its tag.
#include <QGroupBox>
#include <QToolButton>
#include <QVariant>

#include "core/EditorState.h"
#include "mapwindow/TForm1.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TMiniForm.h"

namespace quillet {
namespace {

struct AttributeButton {
  QToolButton* TMiniForm::*member;
  int left;
  const char* caption;
  MapEntry tag;
};

constexpr AttributeButton kAttributeButtons[] = {
    {&TMiniForm::YFlip, 4, "Flip-Y", kYFlipBit},
    {&TMiniForm::XFlip, 46, "Flip-X", kXFlipBit},
    {&TMiniForm::unknown, 88, "Priority", kPriorityBit},
    {&TMiniForm::Pal4, 130, "Pal + 4", 0x1000},
    {&TMiniForm::Pal2, 172, "Pal + 2", 0x0800},
    {&TMiniForm::Pal1, 214, "Pal + 1", 0x0400},
};

constexpr char kTagProperty[] = "tag";

MapEntry tagOf(const QToolButton* button) {
  return static_cast<MapEntry>(button->property(kTagProperty).toUInt());
}

}  // namespace

void TMiniForm::buildAttributeButtons() {
  for (const AttributeButton& a : kAttributeButtons) {
    auto* button = new QToolButton(GroupBox1);
    button->setGeometry(a.left, 12, 42, 23);
    button->setText(a.caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty(kTagProperty, static_cast<unsigned>(a.tag));
    connect(button, &QToolButton::clicked, this, [this, button] { YFlipClick(button); });
    this->*a.member = button;
  }
}

void TMiniForm::YFlipClick(QToolButton* sender) {
  EditorState& s = editor();
  const MapEntry bit = tagOf(sender);
  if (sender->isChecked()) {
    s.curAttr = static_cast<std::uint16_t>(s.curAttr | bit);
  } else {
    s.curAttr = static_cast<std::uint16_t>(s.curAttr & ~bit);
  }
  // The map shows the new value at its next repaint; it is not repainted here.
  if (TForm1* form1 = windows().form1) form1->renderMap();
  FormPaint();
}

void TMiniForm::setAttributeButtons() {
  const std::uint16_t attr = editor().curAttr;
  for (const AttributeButton& a : kAttributeButtons) {
    QToolButton* button = this->*a.member;
    const QSignalBlocker blocker(button);
    button->setChecked((attr & tagOf(button)) != 0);
  }
}

}  // namespace quillet
