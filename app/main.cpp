// The editor's entry: the shared bitmap, the application, the windows, the loop. An error that
// a handler lets escape is shown with its text and the editor goes on, as in the platform the
// editor was designed for; one that escapes the start-up ends it after its message.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "EditorApp.h"
#include "platform/BackBitmap.h"

namespace {

void showError(const char* text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(text), QMessageBox::Ok);
  box.exec();
}

class Application final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      showError(e.what());
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  quillet::backBitmap();
  Application app(argc, argv);
  try {
    quillet::EditorApp editor;
    if (editor.start()) app.exec();
  } catch (const std::exception& e) {
    showError(e.what());
  }
  return 0;
}
