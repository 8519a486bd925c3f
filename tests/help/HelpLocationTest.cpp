// Where "Contents" finds its file: the working directory's Quillet.rtf first, else the one beside
// the program, else the one an installation put in the share folder beside the program's.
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
    helpBesideProgram = programDir + QStringLiteral("/Quillet.rtf");
    installedHelp = QDir::cleanPath(
        programDir + QStringLiteral("/" QUILLET_HELP_DIR_FROM_PROGRAM "/Quillet.rtf"));
    QDir::setCurrent(QString::fromStdString(work.path()));
  }
  void TearDown() override { QDir::setCurrent(savedCwd_); }

  static void writeHelp(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 help}");
  }
  void writeInstalledHelp() { writeHelp(installedHelp); }

  TempDir install;
  TempDir work;
  QString programDir;
  QString installedHelp;
  QString helpBesideProgram;

 private:
  QString savedCwd_;
};

TEST_F(HelpLocation, WorkingDirectoryFirstThenBesideTheProgramThenTheInstalledFileThenNone) {
  EXPECT_TRUE(findHelpFile(programDir).isEmpty());

  writeInstalledHelp();
  EXPECT_EQ(findHelpFile(programDir), installedHelp);

  writeHelp(helpBesideProgram);
  EXPECT_EQ(findHelpFile(programDir), helpBesideProgram);

  work.write("Quillet.rtf", {'{', '}'});
  EXPECT_EQ(findHelpFile(programDir), QStringLiteral("Quillet.rtf"));
}

TEST_F(HelpLocation, AFolderNamedLikeTheHelpFileIsNoHelpFile) {
  std::filesystem::create_directory(work.file("Quillet.rtf"));
  QDir().mkpath(helpBesideProgram);
  EXPECT_TRUE(findHelpFile(programDir).isEmpty());
  writeInstalledHelp();
  EXPECT_EQ(findHelpFile(programDir), installedHelp);
}

// The build puts a copy beside the program, so build/quillet shows its help from any folder.
TEST_F(HelpLocation, TheBuiltProgramFindsTheCopyBesideIt) {
  const QString builtProgramDir = QFileInfo(QStringLiteral(QUILLET_PROGRAM)).absolutePath();
  const QString found = findHelpFile(builtProgramDir);
  EXPECT_EQ(found, builtProgramDir + QStringLiteral("/Quillet.rtf"));
  QFile file(found);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "{\\rtf");
}

}  // namespace
}  // namespace quillet::test
