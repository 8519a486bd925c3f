#pragma once
// What every file command works with: the document, the platform seam, the session's settings
// and the shared dialogs.
namespace quillet {

class EditorDocument;
class Platform;
class Settings;
struct SharedDialogs;

// How the open of a file named by its path ended.
enum class OpenResult {
  Opened,
  Failed,       // the file could not be read (the command's message shown)
  Stopped,      // a question (unsaved work, a restore) was cancelled: nothing changed
  OutOfMemory,  // a tile file's buffers could not be allocated (notice shown): the editor closes
};

// Whether an open that worked says so: the menu commands do; the files of the command line
// and of a drop open without a word, so that nothing holds the first picture back.
enum class SuccessNotice { Shown, Quiet };

struct CommandContext {
  EditorDocument& document;
  Platform& platform;
  Settings& settings;
  SharedDialogs& dialogs;
};

}  // namespace quillet
