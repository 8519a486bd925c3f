#pragma once
// File names between the system and Qt. A name on Linux is bytes, not text: the QString a
// dialog, a drop, a menu or the settings hold for it must give back the very same bytes. Bytes
// that are UTF-8 become their characters, as QFile::decodeName makes them; each byte that is
// not (0xFF, a cut sequence, ...) becomes the lone surrogate U+DC00 + byte, which no text holds,
// and turns back into that byte. QFile::decodeName itself would replace such a byte by U+FFFD
// and name another file.
#include <QString>
#include <string>

namespace quillet {

// A path's bytes as the readers and writers take them, from the QString of a dialog.
std::string toLocalPath(const QString& path);
// The QString of a path's bytes; toLocalPath gives the bytes back.
QString toDialogPath(const std::string& path);

}  // namespace quillet
