// Shutdown of the editor: offer to save each modified tile bank and the map, then free every
// buffer and end the loop. Cancel at any question, or a Yes whose save failed, stops the
// shutdown and keeps the editor open; the file asked about, and any file answered No, keep their
// modified flags so that the next attempt asks about them again. A file saved by an earlier Yes
// stays saved.
#include <QCoreApplication>

#include "commands/SaveOffers.h"
#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"

namespace quillet {

bool MapWindow::closeDown() {
  if (shutDown_) return true;
  Platform& p = platform_;
  if (offerToSaveBank(document_, p, settings_, 0) == SaveOffer::Stop ||
      offerToSaveBank(document_, p, settings_, 1) == SaveOffer::Stop ||
      offerToSaveMap(document_, p, settings_) == SaveOffer::Stop) {
    return false;
  }

  EditorState& s = document_.state();
  s.banks[0].modified = 0;
  s.banks[1].modified = 0;
  s.mainMap.modified = 0;
  shutDown_ = true;
  // The companions would otherwise go on painting from buffers that are about to go.
  emit closedDown();
  mapView->releaseBitmap();
  releaseEditorBuffers(s);
  QCoreApplication::quit();
  return true;
}

}  // namespace quillet
