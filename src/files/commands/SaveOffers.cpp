#include "files/commands/SaveOffers.h"

#include "document/EditorDocument.h"
#include "files/TileFile.h"
#include "files/TilemapFile.h"
#include "files/commands/CommandSupport.h"
#include "files/commands/SavePaths.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"

namespace quillet {
namespace {

struct OfferTexts {
  Message question, caption, saved, notSaved;
};

// Asks about one modified file and saves it on Yes. A file without a name is shown as such and,
// on Yes, gets one from `choosePath` (nothing: the user cancelled, which stops like Cancel).
// `write` returns whether the file was written to the path and then clears its modified flag
// (and names it); one that failed keeps its flag.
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
      if (!write(target)) {
        showNotice(platform, texts.notSaved, toDialogPath(target));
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
auto askPath(const EditorState& s, Prepare prepare) {
  return [&s, prepare] {
    FileDialog dialog(DialogKind::Save);
    prepare(dialog, s);
    return dialog.execute();
  };
}

}  // namespace

SaveOffer offerToSaveBank(EditorDocument& document, Platform& platform, int b) {
  EditorState& s = document.state();
  if (!s.tileBanks[b].modified || s.tileBanks[b].tileData.empty()) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedTileQuestion, Message::UnsavedTileCaption,
                         Message::UnsavedTileSaved, Message::UnsavedTileSaveFailed};
  return offerToSave(platform, s.tileFileNames[b], texts, askPath(s, prepareTileFileSave),
                     [&](const std::string& path) {
                       if (!writeBank(path, s, b)) return false;
                       if (s.tileFileNames[b] != path) document.nameBank(b, path);
                       document.setBankModified(b, false);
                       return true;
                     });
}

SaveOffer offerToSaveMap(EditorDocument& document, Platform& platform) {
  EditorState& s = document.state();
  if (!s.mainMap.modified) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedMapQuestion, Message::UnsavedMapCaption,
                         Message::UnsavedMapSaved, Message::UnsavedMapSaveFailed};
  return offerToSave(platform, s.mapFileName, texts, askPath(s, prepareTilemapSave),
                     [&](const std::string& path) {
                       if (!writeTilemap(path, s.mainMap)) return false;
                       if (s.mapFileName != path) document.setMapFileName(path, MapNaming::Chosen);
                       document.setMapModified(false);
                       return true;
                     });
}

}  // namespace quillet
