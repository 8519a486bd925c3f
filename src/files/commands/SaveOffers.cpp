#include "files/commands/SaveOffers.h"

#include "document/EditorDocument.h"
#include "files/TileFile.h"
#include "files/TilemapFile.h"
#include "files/commands/CommandSupport.h"
#include "platform/Messages.h"

namespace quillet {
namespace {

struct OfferTexts {
  Message question, caption, saved, notSaved;
};

// Asks about one modified file and saves it on Yes. `write` returns whether the file was written
// and clears its modified flag then; one that failed keeps its flag.
template <class Write>
SaveOffer offerToSave(Platform& platform, const std::string& path, const OfferTexts& texts,
                      Write write) {
  const QString shownPath = toDialogPath(path);
  switch (askQuestion(platform, texts.question, texts.caption, shownPath)) {
    case Answer::Yes:
      if (!write()) {
        showNotice(platform, texts.notSaved, shownPath);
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
    if (!writeBank(s.tileFileNames[b], s, b)) return false;
    document.setBankModified(b, false);
    return true;
  });
}

SaveOffer offerToSaveMap(EditorDocument& document, Platform& platform) {
  EditorState& s = document.state();
  if (!s.mainMap.modified) return SaveOffer::GoOn;
  const OfferTexts texts{Message::UnsavedMapQuestion, Message::UnsavedMapCaption,
                         Message::UnsavedMapSaved, Message::UnsavedMapSaveFailed};
  return offerToSave(platform, s.mapFileName, texts, [&] {
    if (!writeTilemap(s.mapFileName, s.mainMap)) return false;
    document.setMapModified(false);
    return true;
  });
}

}  // namespace quillet
