#pragma once
// The options dialog before the picture import: first tile number, first subpalette, how many
// subpalettes, flips in dedupe, reuse of the bank's tiles, priority from a second picture, and
// more pictures sharing the tiles.
#include <optional>

#include "platform/PictureImportChoices.h"

class QWidget;

namespace quillet {

// Runs the dialog modally, starting on `initial`; the options set by OK, nothing for Cancel.
std::optional<PictureImportChoices> runPictureImportDialog(const PictureImportChoices& initial,
                                                           QWidget* parent);

}  // namespace quillet
