// The shared file dialog: what each use sets, what it keeps from the last use, and what it
// hands to the platform.
#include <gtest/gtest.h>

#include <memory>

#include "platform/FileDialog.h"
#include "platform/Settings.h"
#include "support/ScriptedPlatform.h"

namespace quillet::test {
namespace {

class FileDialogTest : public ::testing::Test {
 protected:
  ScriptedPlatform script;
  std::unique_ptr<Settings> settings = Settings::inMemoryOnly();
};

TEST_F(FileDialogTest, PrepareSetsItsPropertiesAndKeepsTheDefaultExtension) {
  FileDialog dialog(DialogKind::Save, script, *settings);
  dialog.prepare("Save a SNES palette file...", "P|*.pal", "/start");
  dialog.setDefaultExt(".pal");
  script.chooseFile("/start/a.pal");
  ASSERT_EQ(dialog.execute(), std::optional<QString>("/start/a.pal"));
  EXPECT_EQ(dialog.settings.fileName, "/start/a.pal");

  // The next use empties the name and sets its own texts; the extension stays.
  dialog.prepare("Save a TILE file...", "T|*.16b", "/start", 1);
  EXPECT_TRUE(dialog.settings.fileName.isEmpty());
  script.cancelDialog();
  EXPECT_FALSE(dialog.execute());

  ASSERT_EQ(script.dialogs.size(), 2u);
  const FileDialogSettings& first = script.dialogs[0];
  EXPECT_EQ(first.kind, DialogKind::Save);
  EXPECT_EQ(first.title, "Save a SNES palette file...");
  EXPECT_EQ(first.filter, "P|*.pal");
  EXPECT_EQ(first.filterIndex, 1);
  EXPECT_EQ(first.initialDir, "/start");
  EXPECT_TRUE(first.fileName.isEmpty());
  const FileDialogSettings& second = script.dialogs[1];
  EXPECT_EQ(second.title, "Save a TILE file...");
  EXPECT_EQ(second.filter, "T|*.16b");
  EXPECT_EQ(second.defaultExt, ".pal");
  EXPECT_TRUE(second.fileName.isEmpty());
  // A cancelled dialog leaves the name it was shown with.
  EXPECT_TRUE(dialog.settings.fileName.isEmpty());
}

}  // namespace
}  // namespace quillet::test
