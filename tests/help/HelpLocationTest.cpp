// Where "Contents" finds its file: the working directory's Quillet.rtf first, else the one an
// installation put in the share folder beside the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "help/HelpLocation.h"
#include "support/TempDir.h"

namespace quillet::test {
namespace {

class HelpLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd_ = QDir::currentPath();
    // An installed layout: the program in bin/, its help in share/quillet/.
    std::filesystem::create_directories(install.file("bin"));
    programDir = QString::fromStdString(install.file("bin"));
    installedHelp = QDir::cleanPath(
        programDir + QStringLiteral("/" QUILLET_HELP_DIR_FROM_PROGRAM "/Quillet.rtf"));
    QDir::setCurrent(QString::fromStdString(work.path()));
  }
  void TearDown() override { QDir::setCurrent(savedCwd_); }

  void writeInstalledHelp() {
    QDir().mkpath(QFileInfo(installedHelp).path());
    QFile file(installedHelp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 installed}");
  }

  TempDir install;
  TempDir work;
  QString programDir;
  QString installedHelp;

 private:
  QString savedCwd_;
};

TEST_F(HelpLocation, WorkingDirectoryFirstThenTheInstalledFileThenNone) {
  EXPECT_TRUE(findHelpFile(programDir).isEmpty());

  writeInstalledHelp();
  EXPECT_EQ(findHelpFile(programDir), installedHelp);

  work.write("Quillet.rtf", {'{', '}'});
  EXPECT_EQ(findHelpFile(programDir), QStringLiteral("Quillet.rtf"));
}

TEST_F(HelpLocation, AFolderNamedLikeTheHelpFileIsNoHelpFile) {
  std::filesystem::create_directory(work.file("Quillet.rtf"));
  EXPECT_TRUE(findHelpFile(programDir).isEmpty());
  writeInstalledHelp();
  EXPECT_EQ(findHelpFile(programDir), installedHelp);
}

}  // namespace
}  // namespace quillet::test
