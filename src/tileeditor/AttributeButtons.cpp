// The "Attribute Bits" group of the Tile Editor: six independent toggles, one per attribute
// bit of the current Map Value, each carrying its bit mask as its tag.
#include <QGroupBox>
#include <QToolButton>
#include <QVariant>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet {
namespace {

struct AttributeButton {
  QToolButton* TileEditorWindow::*member;
  const char* name;
  int left;
  const char* caption;
  MapEntry tag;
};

constexpr AttributeButton kAttributeButtons[] = {
    {&TileEditorWindow::vFlipBitButton, "vFlipBitButton", 4, "Flip-Y", kYFlipBit},
    {&TileEditorWindow::hFlipBitButton, "hFlipBitButton", 46, "Flip-X", kXFlipBit},
    {&TileEditorWindow::priorityBitButton, "priorityBitButton", 88, "Priority", kPriorityBit},
    {&TileEditorWindow::paletteBit4Button, "paletteBit4Button", 130, "Pal + 4", 0x1000},
    {&TileEditorWindow::paletteBit2Button, "paletteBit2Button", 172, "Pal + 2", 0x0800},
    {&TileEditorWindow::paletteBit1Button, "paletteBit1Button", 214, "Pal + 1", 0x0400},
};

constexpr char kTagProperty[] = "tag";

MapEntry tagOf(const QToolButton* button) {
  return static_cast<MapEntry>(button->property(kTagProperty).toUInt());
}

// A pressed button is dark with light text, a raised one light with dark text, whatever the
// style draws for checked tool buttons (some styles hardly tell them apart).
const QString kAttributeButtonStyle = QStringLiteral(
    "QToolButton { background: #e4e4e4; color: black; border: 1px solid #808080; }"
    "QToolButton:checked { background: #1f4e9c; color: white; border: 2px solid #0a1f44; }");

}  // namespace

void TileEditorWindow::buildAttributeButtons() {
  attributeBitsBox->setStyleSheet(kAttributeButtonStyle);
  for (const AttributeButton& a : kAttributeButtons) {
    auto* button = new QToolButton(attributeBitsBox);
    button->setObjectName(QString::fromLatin1(a.name));
    button->setGeometry(a.left, 12, 42, 23);
    button->setText(a.caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty(kTagProperty, static_cast<unsigned>(a.tag));
    connect(button, &QToolButton::clicked, this, [this, button] { toggleAttributeBit(button); });
    this->*a.member = button;
  }
}

void TileEditorWindow::toggleAttributeBit(QToolButton* sender) {
  const EditorState& s = document_.state();
  const MapEntry bit = tagOf(sender);
  const std::uint16_t attr = sender->isChecked() ? static_cast<std::uint16_t>(s.curAttr | bit)
                                                 : static_cast<std::uint16_t>(s.curAttr & ~bit);
  document_.setCurrentValue(s.curTile, attr);
  repaintAll();
}

void TileEditorWindow::showAttributeBits() {
  const std::uint16_t attr = document_.state().curAttr;
  const MapEntry held = document_.mapKind().attributeBits();
  for (const AttributeButton& a : kAttributeButtons) {
    QToolButton* button = this->*a.member;
    const QSignalBlocker blocker(button);
    button->setChecked((attr & tagOf(button)) != 0);
    button->setEnabled((tagOf(button) & held) != 0);
  }
}

}  // namespace quillet
