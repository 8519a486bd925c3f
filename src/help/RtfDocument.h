#pragma once
// Puts what the rich-text reader read into a QTextDocument: one block per paragraph with its
// alignment, indents and spacing, one fragment per run with its character format.
#include <QString>

#include "help/rtf/RtfModel.h"

class QTextDocument;

namespace quillet {

// Replaces the whole content of `target` with `doc`.
void fillTextDocument(QTextDocument& target, const rtf::Document& doc);

// Reads the rich-text file `path` into `target`. False, with `target` unchanged, when the file
// cannot be read.
bool loadRtfFile(const QString& path, QTextDocument& target);

}  // namespace quillet
