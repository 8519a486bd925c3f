#pragma once
// What every file command works with: the document, the platform seam and the shared dialogs.
namespace quillet {

class EditorDocument;
class Platform;
struct SharedDialogs;

struct CommandContext {
  EditorDocument& document;
  Platform& platform;
  SharedDialogs& dialogs;
};

}  // namespace quillet
