#include "EditorApp.h"

#include <QApplication>
#include <QString>

#include "help/TAboutBox.h"
#include "help/ThlpForm.h"
#include "mapwindow/TForm1.h"
#include "platform/BackBitmap.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TMiniForm.h"
#include "tileviewer/TTileForm.h"

namespace quillet {
namespace {
const QString kApplicationTitle = QStringLiteral("Quillet");
constexpr int kMainLeft = 10;
constexpr int kMainTop = 53;
}  // namespace

EditorApp::EditorApp() = default;

EditorApp::~EditorApp() {
  // In the reverse order of creation, each window leaving the registry before it goes.
  EditorWindows& w = windows();
  w.hlpForm = nullptr;
  hlpForm.reset();
  w.aboutBox = nullptr;
  aboutBox.reset();
  w.miniForm = nullptr;
  miniForm.reset();
  w.tileForm = nullptr;
  tileForm.reset();
  w.form1 = nullptr;
  form1.reset();
}

bool EditorApp::start() {
  backBitmap();
  // The name only: a display name would be appended to every window caption by the window system
  // integration, and the captions are fixed texts.
  QApplication::setApplicationName(kApplicationTitle);

  EditorWindows& w = windows();
  form1 = std::make_unique<TForm1>();
  w.form1 = form1.get();
  if (!form1->FormCreate()) return false;

  tileForm = std::make_unique<TTileForm>();
  w.tileForm = tileForm.get();
  miniForm = std::make_unique<TMiniForm>();
  w.miniForm = miniForm.get();
  aboutBox = std::make_unique<TAboutBox>();
  w.aboutBox = aboutBox.get();
  hlpForm = std::make_unique<ThlpForm>();
  w.hlpForm = hlpForm.get();

  // The companions go beside the main window's outer rectangle. Some platforms add the frame
  // when the window is shown, X11 window managers only later: the arrangement follows.
  form1->move(kMainLeft, kMainTop);
  form1->show();
  form1->arrangeCompanions();
  tileForm->show();
  miniForm->show();
  form1->followFrames();
  return true;
}

}  // namespace quillet
