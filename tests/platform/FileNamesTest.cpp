// File names as bytes through the QStrings of dialogs, drops, menus and settings.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillet::test {
namespace {

struct NameCase {
  const char* what;
  // Made from a plain literal, so a name ends at its first zero byte; the rows hold none.
  std::string bytes;
};

TEST(FileNames, EveryNameComesBackByteForByte) {
  // The 0xFF name is written as two literals because a hex escape takes in every hex digit after
  // it: the b of b.map would otherwise become part of the escape.
  const NameCase cases[] = {
      {"ASCII", "/tmp/level 1.map"},
      {"UTF-8", "/tmp/caf\xC3\xA9/\xE2\x82\xAC.dat"},
      {"four-byte UTF-8", "/tmp/\xF0\x9F\x8E\xAE.chr"},
      {"byte 0xFF",
       "/tmp/a\xFF"
       "b.map"},
      {"lone continuation byte", "/tmp/\x80.dat"},
      {"sequence cut by the end", "/tmp/x\xC3"},
      {"sequence cut by a plain byte", "/tmp/\xE2\x82z.dat"},
      {"lead byte where a continuation byte belongs", "/tmp/\xC3\xC3\xA9.dat"},
      {"overlong slash", "/tmp/\xC0\xAF.dat"},
      {"encoded surrogate", "/tmp/\xED\xA0\x80.dat"},
      {"escape's own UTF-8 form", "/tmp/\xED\xB3\xBF.dat"},
      {"past U+10FFFF", "/tmp/\xF4\x90\x80\x80.dat"},
      {"Latin-1 text", "/tmp/caf\xE9.map"},
  };
  for (const NameCase& c : cases) {
    const QString text = toDialogPath(c.bytes);
    EXPECT_EQ(toLocalPath(text), c.bytes) << c.what;
    // U+FFFD stands for bytes a decoder gave up on. Different bad bytes would share it, so the way
    // back could not tell them apart.
    EXPECT_FALSE(text.contains(QChar(0xFFFD))) << c.what;
  }
}

TEST(FileNames, UTF8NamesAreTheirTextAsQtDecodesThem) {
  // A round trip alone would also pass if both directions were wrong in matching ways, so each is
  // held against Qt's own decoding.
  for (const char* bytes : {"/tmp/level.map", "/tmp/caf\xC3\xA9.dat", "/tmp/\xF0\x9F\x8E\xAE"}) {
    EXPECT_EQ(toDialogPath(bytes), QFile::decodeName(bytes)) << bytes;
    EXPECT_EQ(toLocalPath(QFile::decodeName(bytes)), bytes) << bytes;
  }
  // A lone surrogate that no name gave is written as QString::toUtf8 writes it.
  EXPECT_EQ(toLocalPath(QString(QChar(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillet::test
