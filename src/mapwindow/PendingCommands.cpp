// Temporary empty definitions of members whose real ones are still being written elsewhere.
// Each goes as soon as its real definition exists.
#include "help/TAboutBox.h"
#include "help/ThlpForm.h"
#include "mapwindow/TForm1.h"

namespace quillet {

void TForm1::About1Click() {}
void TForm1::Contents1Click() {}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {}
TAboutBox::~TAboutBox() = default;
void TAboutBox::OKButtonClick() {}

ThlpForm::ThlpForm(QWidget* parent) : QWidget(parent) {}
ThlpForm::~ThlpForm() = default;

}  // namespace quillet
