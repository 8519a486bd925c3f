#pragma once
#include "platform/Platform.h"

namespace quillet {

// The desktop implementation: QFileDialog, QMessageBox, the small dialogs of platform/,
// QGuiApplication's held state and the widgets' frame geometry. Each dialog opens over the window
// it is asked from (platform/DialogOwner.h).
class QtPlatform final : public Platform {
 public:
  std::optional<QString> runFileDialog(const FileDialogSettings& settings) override;
  void notice(const QString& text) override;
  Answer question(const QString& text, const QString& caption) override;
  std::optional<QString> askText(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
  std::optional<QStringList> askTexts(const QString& caption,
                                      const std::vector<TextField>& fields) override;
  std::optional<std::vector<int>> askChoices(const QString& caption,
                                             const std::vector<ChoiceList>& lists) override;
  std::optional<MapLayout> askMapLayout(const MapLayout& current) override;
  std::optional<std::uint16_t> editColour(
      const ColourEditRequest& request, const std::function<void(std::uint16_t)>& preview) override;
  std::optional<PictureImportChoices> askPictureImport(
      const PictureImportChoices& initial) override;
  std::optional<int> pickNesColour(const NesColourRequest& request) override;
  bool ctrlHeld() override;
  bool leftButtonHeld() override;
  bool rightButtonHeld() override;
  QRect outerRect(const QWidget& window) override;
  void movePointer(QPoint global) override;
};

}  // namespace quillet
