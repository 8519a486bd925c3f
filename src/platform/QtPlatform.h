#pragma once
#include "platform/Platform.h"

namespace quillet {

// The desktop implementation: QFileDialog, QMessageBox and QGuiApplication's held state.
class QtPlatform final : public Platform {
 public:
  std::optional<QString> runFileDialog(const FileDialogSettings& settings) override;
  void notice(const QString& text) override;
  Answer question(const QString& text, const QString& caption) override;
  bool ctrlHeld() override;
  bool leftButtonHeld() override;
  bool rightButtonHeld() override;
};

}  // namespace quillet
