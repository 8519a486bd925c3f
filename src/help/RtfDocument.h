#pragma once
// Puts what the rich-text reader read into a QTextDocument: one block per paragraph with its
// alignment, indents and spacing, one fragment per run with its character format. The document
// is bounded in paragraphs and height; when part of the text is left out, a closing line says so.
#include <QString>

#include "help/rtf/RtfModel.h"
#include "help/rtf/ShowLimits.h"

class QTextDocument;

namespace quillet {

// Replaces the whole content of `target` with as much of `doc` as `limits` let in.
void fillTextDocument(QTextDocument& target, const rtf::Document& doc,
                      const rtf::ShowLimits& limits = {});

// Reads the rich-text file `path` into `target`. False, with `target` unchanged, when the file
// cannot be read. Of a file larger than 256 MiB the beginning is shown, with the closing line.
bool loadRtfFile(const QString& path, QTextDocument& target);

// Makes each line break inside a paragraph of `target` a space, in the format of the text before
// it, so that the paragraph is one line that a view may wrap to its own width.
void joinLinesOfParagraphs(QTextDocument& target);

}  // namespace quillet
