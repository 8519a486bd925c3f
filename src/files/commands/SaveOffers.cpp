#include "files/commands/SaveOffers.h"

#include "document/EditorDocument.h"
#include "files/TileFile.h"
#include "files/TilemapFile.h"
#include "files/commands/ChangedOnDisk.h"
#include "files/commands/CommandSupport.h"
#include "platform/Messages.h"

namespace quillet {
namespace {

struct OfferTexts {
  Message question, caption, saved, notSaved;
};

// What a save after a Yes came to. NotWritten: a further question was answered No (the file
// stays as it is on disk, unsaved, and the operation goes on); Stopped: it was cancelled.
enum class WriteResult { Written, Failed, NotWritten, Stopped };

// Asks about one modified file and saves it on Yes. `write` returns what the save came to and
// clears the modified flag of a written file; one that was not written keeps its flag.
template <class Write>
SaveOffer offerToSave(Platform& platform, const std::string& path, const OfferTexts& texts,
                      Write write) {
  const QString shownPath = toDialogPath(path);
  switch (askQuestion(platform, texts.question, texts.caption, shownPath)) {
    case Answer::Yes:
      switch (write()) {
        case WriteResult::Written:
          break;
        case WriteResult::Failed:
          showNotice(platform, texts.notSaved, shownPath);
          return SaveOffer::Stop;
        case WriteResult::NotWritten:
          return SaveOffer::GoOn;
        case WriteResult::Stopped:
          return SaveOffer::Stop;
      }
      showNotice(platform, texts.saved, shownPath);
      return SaveOffer::Saved;
    case Answer::No:
      return SaveOffer::GoOn;
    case Answer::Cancel:
      break;
  }
  return SaveOffer::Stop;
}

}  // namespace

SaveOffer offerToSaveBank(EditorDocument& document, Platform& platform, int b) {
  EditorState& s = document.state();
  if (!s.tileBanks[b].modified || s.tileBanks[b].tileData.empty()) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedTileQuestion, Message::UnsavedTileCaption,
                         Message::UnsavedTileSaved, Message::UnsavedTileSaveFailed};
  return offerToSave(platform, s.tileFileNames[b], texts, [&] {
    switch (askToOverwriteChangedTileFile(platform, s, b)) {
      case Answer::Yes:
        break;
      case Answer::No:
        return WriteResult::NotWritten;
      case Answer::Cancel:
        return WriteResult::Stopped;
    }
    if (!writeBank(s.tileFileNames[b], s, b)) return WriteResult::Failed;
    document.setBankModified(b, false);
    return WriteResult::Written;
  });
}

SaveOffer offerToSaveMap(EditorDocument& document, Platform& platform) {
  EditorState& s = document.state();
  if (!s.mainMap.modified) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedMapQuestion, Message::UnsavedMapCaption,
                         Message::UnsavedMapSaved, Message::UnsavedMapSaveFailed};
  return offerToSave(platform, s.mapFileName, texts, [&] {
    if (!writeTilemap(s.mapFileName, s.mainMap, s.mapLoadRecord)) return WriteResult::Failed;
    document.setMapModified(false);
    return WriteResult::Written;
  });
}

}  // namespace quillet
