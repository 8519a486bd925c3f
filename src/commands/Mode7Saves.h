#pragma once
// The saves of the map and of a bank that go into the Mode 7 video memory image they were read
// from (state/Mode7Image.h): the menu's saves and the questions about unsaved files take them
// before their own writes.
#include <string>

namespace quillet {

class EditorDocument;
class Platform;

enum class ImageSave {
  NotImage,  // the save does not go into the image: the caller writes its own file
  Written,   // written, the half no longer modified
  Refused,   // the half no longer fits the image: its notice shown, nothing written
  Failed,    // the file could not be written (the caller tells so)
};

ImageSave saveMapIntoImage(EditorDocument& document, Platform& platform, const std::string& target);
ImageSave saveBankIntoImage(EditorDocument& document, Platform& platform, int b,
                            const std::string& target);

}  // namespace quillet
