#pragma once
// The saves of the map and of a bank that go into the Mode 7 video memory image they were read
// from (state/Mode7Image.h): the menu's saves and the questions about unsaved files take them
// before their own writes and before their own question about a file changed on disk. Such a
// save asks that question only when the half it writes was changed on disk since the editor
// read or wrote it; the other half is written as the file holds it at that moment.
#include <string>

namespace quillet {

class EditorDocument;
class Platform;

enum class ImageSave {
  NotImage,   // the save does not go into the image: the caller writes its own file
  Written,    // written, the half no longer modified
  Refused,    // the half no longer fits the image: its notice shown, nothing written
  Failed,     // the file could not be written (the caller tells so)
  Declined,   // its half was changed on disk, and the user answered No to overwriting it
  Cancelled,  // the same, answered Cancel
};

ImageSave saveMapIntoImage(EditorDocument& document, Platform& platform, const std::string& target);
ImageSave saveBankIntoImage(EditorDocument& document, Platform& platform, int b,
                            const std::string& target);

}  // namespace quillet
