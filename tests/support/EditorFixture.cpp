/*
 * Starts an editor in a temporary working directory for each test, undoes that afterwards, and
 * opens files through the editor's own menu actions.
 */
#include "support/EditorFixture.h"

#include <QAction>
#include <QDir>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "mapwindow/MapWindow.h"
#include "platform/Settings.h"

namespace quillet::test {

void EditorFixture::SetUp() {
  savedCwd_ = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir.path()));
  failAllocationAfter(-1);
  // Settings that read and write nothing: no test touches the user's configuration.
  app = std::make_unique<EditorApp>(Settings::forSession(true), script);
  ASSERT_TRUE(app->start());
}

void EditorFixture::TearDown() {
  // The editor goes first, while its working directory is still the current one.
  app.reset();
  failAllocationAfter(-1);
  QDir::setCurrent(savedCwd_);
}

QString EditorFixture::makeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  return QString::fromStdString(dir.write(name, bytes));
}

void EditorFixture::openTilemap(const QString& path) {
  // The answer has to be in place before trigger() asks for a file.
  script.chooseFile(path);
  app->mapWindow->openTilemapAction->trigger();
}

void EditorFixture::openTileFile(int tag, const QString& path) {
  script.chooseFile(path);
  (tag ? app->mapWindow->tileFile2Action : app->mapWindow->tileFile1Action)->trigger();
}

Color16 pixelAt(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  // Keeps the top 5, 6 and 5 bits: pure red, 255, becomes 31 << 11 = 0xF800.
  return static_cast<Color16>(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
}

}  // namespace quillet::test
