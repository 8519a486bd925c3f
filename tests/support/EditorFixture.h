#pragma once
// A fresh editor for each window test: its own document, the scripted platform installed, the
// five windows created and arranged as at start, in a temporary working directory.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "EditorApp.h"
#include "commands/ExportCommands.h"
#include "commands/ImportCommands.h"
#include "commands/PaletteCommands.h"
#include "commands/TileFileCommands.h"
#include "commands/TilemapCommands.h"
#include "core/EditorState.h"
#include "core/Types.h"
#include "document/EditorDocument.h"
#include "help/HelpCommands.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace quillet::test {

class EditorFixture : public ::testing::Test {
 public:  // open to the cases' helpers and lambdas
  void SetUp() override;
  void TearDown() override;

  // Writes a file into the temporary folder and returns its path as a QString.
  QString makeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

  // Opens `path` as a tilemap through the menu item (scripted dialog, no questions).
  void openTilemap(const QString& path);
  // Opens `path` into bank `tag` (0 or 1) through the menu item.
  void openTileFile(int tag, const QString& path);

  // The state of this test's document.
  EditorState& state() { return app->document->state(); }
  // The windows of this test's editor.
  MapWindow& mapWindow() { return *app->mapWindow; }
  TileEditorWindow* tileEditor() { return app->tileEditor.get(); }

  TempDir dir;
  ScriptedPlatform script;
  std::unique_ptr<EditorApp> app;

 private:
  QString savedCwd_;
};

// The colour of widget pixel (x, y) as RGB565, from grab().
Color16 pixelAt(const QImage& image, int x, int y);

}  // namespace quillet::test
