#include "commands/SaveOffers.h"

#include "commands/ChangedOnDisk.h"
#include "commands/CommandSupport.h"
#include "commands/Mode7Saves.h"
#include "commands/SavePaths.h"
#include "document/EditorDocument.h"
#include "formats/NesScreenFiles.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "state/MapShaping.h"
#include "state/TileFile.h"
#include "state/TilemapFile.h"

namespace quillet {
namespace {

struct OfferTexts {
  Message question, caption, saved, notSaved;
};

// What a save after a Yes came to. NotWritten: a further question was answered No (the file
// stays as it is on disk, unsaved, and the operation goes on); Stopped: it was cancelled.
enum class WriteResult { Written, Failed, NotWritten, Stopped };

// The answer to a question whether a save may overwrite a file changed on disk, as what the
// save came to: No leaves the file (and the operation goes on), Cancel stops.
std::optional<WriteResult> declined(Answer overwrite) {
  switch (overwrite) {
    case Answer::Yes:
      break;
    case Answer::No:
      return WriteResult::NotWritten;
    case Answer::Cancel:
      return WriteResult::Stopped;
  }
  return std::nullopt;
}

// What a save into a Mode 7 image came to, its own question about a change on disk included;
// nothing when the save is not into one.
std::optional<WriteResult> intoImage(ImageSave save) {
  switch (save) {
    case ImageSave::NotImage:
      break;
    case ImageSave::Written:
      return WriteResult::Written;
    case ImageSave::Refused:  // its notice shown; the work stays
      return WriteResult::Stopped;
    case ImageSave::Failed:
      return WriteResult::Failed;
    case ImageSave::Declined:
      return WriteResult::NotWritten;
    case ImageSave::Cancelled:
      return WriteResult::Stopped;
  }
  return std::nullopt;
}

// Asks about one modified file and saves it on Yes. A file without a name is shown as such and,
// on Yes, gets one from `choosePath` (nothing: the user cancelled, which stops like Cancel).
// `write` returns what the save to the path came to, and clears the modified flag of a written
// file (and names it); one that was not written keeps its flag.
template <class ChoosePath, class Write>
SaveOffer offerToSave(Platform& platform, const std::string& path, const OfferTexts& texts,
                      ChoosePath choosePath, Write write) {
  const QString shownName = path.empty() ? messageText(Message::UntitledFile) : toDialogPath(path);
  switch (askQuestion(platform, texts.question, texts.caption, shownName)) {
    case Answer::Yes: {
      std::string target = path;
      if (target.empty()) {
        const std::optional<QString> chosen = choosePath();
        if (!chosen) return SaveOffer::Stop;
        target = toLocalPath(*chosen);
      }
      switch (write(target)) {
        case WriteResult::Written:
          break;
        case WriteResult::Failed:
          showNotice(platform, texts.notSaved, toDialogPath(target));
          return SaveOffer::Stop;
        case WriteResult::NotWritten:
          return SaveOffer::GoOn;
        case WriteResult::Stopped:
          return SaveOffer::Stop;
      }
      showNotice(platform, texts.saved, toDialogPath(target));
      return SaveOffer::Saved;
    }
    case Answer::No:
      return SaveOffer::GoOn;
    case Answer::Cancel:
      break;
  }
  return SaveOffer::Stop;
}

// The questions run outside the menu's commands (the shutdown among them), so a file without a
// name is asked for with a save dialog of their own, set up as the command's would be.
template <class Prepare>
auto askPath(const EditorState& s, Platform& platform, Settings& settings, Prepare prepare) {
  return [&s, &platform, &settings, prepare] {
    FileDialog dialog(DialogKind::Save, platform, settings);
    prepare(dialog, s);
    return dialog.execute();
  };
}

}  // namespace

SaveOffer offerToSaveBank(EditorDocument& document, Platform& platform, Settings& settings, int b) {
  EditorState& s = document.state();
  if (!s.banks[b].modified || s.banks[b].tileData.empty()) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedTileQuestion, Message::UnsavedTileCaption,
                         Message::UnsavedTileSaved, Message::UnsavedTileSaveFailed};
  return offerToSave(platform, s.banks[b].fileName, texts,
                     askPath(s, platform, settings, prepareTileFileSave),
                     [&](const std::string& path) {
                       if (const std::optional<WriteResult> image =
                               intoImage(saveBankIntoImage(document, platform, b, path))) {
                         return *image;
                       }
                       const Answer overwrite = askToOverwriteChangedTileFile(platform, s, b, path);
                       if (const std::optional<WriteResult> no = declined(overwrite)) return *no;
                       FileStamp written;
                       if (!writeBank(path, s, b, &written)) return WriteResult::Failed;
                       s.banks[b].stamp = written;
                       if (s.banks[b].fileName != path) document.nameBank(b, path);
                       document.setBankModified(b, false);
                       return WriteResult::Written;
                     });
}

SaveOffer offerToSaveMap(EditorDocument& document, Platform& platform, Settings& settings) {
  EditorState& s = document.state();
  if (!s.mainMap.modified) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedMapQuestion, Message::UnsavedMapCaption,
                         Message::UnsavedMapSaved, Message::UnsavedMapSaveFailed};
  return offerToSave(platform, s.mapFileName, texts,
                     askPath(s, platform, settings, prepareTilemapSave),
                     [&](const std::string& path) {
                       if (const std::optional<WriteResult> image =
                               intoImage(saveMapIntoImage(document, platform, path))) {
                         return *image;
                       }
                       const Answer overwrite = askToOverwriteChangedTilemap(platform, s, path);
                       if (const std::optional<WriteResult> no = declined(overwrite)) return *no;
                       FileStamp written;
                       // As the map's kind holds it: a nametable map as the nametable file it came
                       // from.
                       if (document.mapKind().writeFile(path, &written) != MapSaveResult::Written) {
                         return WriteResult::Failed;
                       }
                       s.mapLoadRecord.stamp = written;
                       if (s.mapFileName != path) document.setMapFileName(path, MapNaming::Chosen);
                       document.setMapModified(false);
                       return WriteResult::Written;
                     });
}

}  // namespace quillet
