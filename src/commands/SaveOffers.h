#pragma once
// The questions about unsaved files that the shutdown asks, and an open asks before a file
// replaces one: Yes saves (and a failed save stops), No goes on, Cancel stops.
namespace quillet {

class EditorDocument;
class Platform;
class Settings;

// How the question about an unsaved file ended.
enum class SaveOffer {
  GoOn,   // not modified, or answered No
  Saved,  // answered Yes and written
  Stop,   // Cancel, or a Yes whose save failed (its error shown): the operation must stop
};

// For bank b, when it holds tiles and is modified. A file without a name is asked for with a
// save dialog that starts in the folder `settings` remember.
SaveOffer offerToSaveBank(EditorDocument& document, Platform& platform, Settings& settings, int b);
// For the map, when it is modified.
SaveOffer offerToSaveMap(EditorDocument& document, Platform& platform, Settings& settings);

}  // namespace quillet
