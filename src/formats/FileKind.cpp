/*
 * Sorts file names into kinds by one ordered table and turns a list of names into the steps that
 * open them. planOpening asks fileKindOf for the kind of each path, then takes the group in that
 * kind's row to decide its place. withCgram puts one more palette step into a finished plan. The
 * functions share only the constant table, so a row's position and group settle both the kind
 * chosen and the opening order.
 */
#include "formats/FileKind.h"

#include <algorithm>
#include <cctype>

#include "formats/PaintPalettes.h"
#include "formats/PaletteFile.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// Keeps a row out of the search by name while fileKindRow still finds its group and flags.
// takesName is called without a null check, so such a row needs a real function.
bool never(const std::string&, const std::string&) {
  return false;
}

// The rows in the order a name is asked: the first that takes the name has it; a name no row
// takes is a tile file's.
constexpr FileKindRow kFileKinds[] = {
    {.kind = FileKind::Tilemap,
     .group = OpenGroup::Map,
     .takesName = [](const std::string&, const std::string& e) { return e == ".map"; }},
    {.kind = FileKind::PaletteFile,
     .group = OpenGroup::Palette,
     .takesName = [](const std::string&, const std::string& e) { return e == ".pal"; }},
    {.kind = FileKind::SaveState,
     .group = OpenGroup::Palette,
     .takesName = [](const std::string& p, const std::string&) { return isSaveStateName(p); },
     .quietLoad = true},
    {.kind = FileKind::CgramFile,
     .group = OpenGroup::Palette,
     .takesName = [](const std::string&,
                     const std::string& e) { return e == ".cgr" || e == ".palette"; },
     .paletteInUseAtOnce = true,
     .recentOnlyWhenNamed = true,
     .asksEntry = true},
    {.kind = FileKind::PaintPalette,
     .group = OpenGroup::Palette,
     .takesName = [](const std::string& p, const std::string&) { return opensAsPaintPalette(p); },
     .paletteInUseAtOnce = true,
     .recentOnlyWhenNamed = true},
    {.kind = FileKind::Nametable,
     .group = OpenGroup::Map,
     .takesName = [](const std::string&, const std::string& e) { return e == ".nam"; },
     // A *.nam listed without a nametable's choices was last opened as a tile file.
     .recentWithoutChoicesAs = FileKind::TileFile},
    {.kind = FileKind::TileFile, .group = OpenGroup::TileFile, .takesName = never},
    {.kind = FileKind::NesPalette, .group = OpenGroup::Palette, .takesName = never},
};

// Counts from 0 through NesPalette, so the check relies on that enumerator staying last and on the
// values having no gaps. A kind added after it would not be checked.
constexpr bool everyKindHasARow() {
  for (int k = 0; k <= static_cast<int>(FileKind::NesPalette); ++k) {
    bool found = false;
    for (const FileKindRow& row : kFileKinds) found = found || static_cast<int>(row.kind) == k;
    if (!found) return false;
  }
  return true;
}
static_assert(everyKindHasARow(), "a kind of file without its row");

}  // namespace

FileKind fileKindOf(const std::string& path) {
  const std::string extension = lowerExtension(path);
  for (const FileKindRow& row : kFileKinds) {
    if (row.takesName(path, extension)) return row.kind;
  }
  return FileKind::TileFile;
}

const FileKindRow& fileKindRow(FileKind kind) {
  for (const FileKindRow& row : kFileKinds) {
    if (row.kind == kind) return row;
  }
  return kFileKinds[0];  // not reached: every kind has its row
}

std::optional<TileFormat> tileFormatOfName(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == ".chr" || extension == ".nes") return NesTwoBitplane;
  return std::nullopt;
}

// Palettes become steps during the loop, while tile files and maps wait in lists until it ends.
// With firstBank 0, the names a.chr, b.map, c.pal, d.chr, e.chr give the steps c.pal, d.chr in
// bank 1, a.chr in bank 0, b.map, and leave e.chr as a spare.
OpenPlan planOpening(const std::vector<std::string>& files, int firstBank) {
  OpenPlan plan;
  std::vector<std::string> tileFiles;
  std::vector<OpenStep> maps;
  for (const std::string& path : files) {
    const FileKind kind = fileKindOf(path);
    switch (fileKindRow(kind).group) {
      case OpenGroup::Palette:
        plan.steps.push_back({kind, path, 0});
        plan.usesLoadedPalette = true;
        break;
      case OpenGroup::TileFile:
        (tileFiles.size() < 2 ? tileFiles : plan.spareTileFiles).push_back(path);
        break;
      case OpenGroup::Map:
        maps.push_back({kind, path, 0});
        break;
    }
  }
  // Any value but 1 counts as 0, so first and 1 - first are both valid banks.
  const int first = firstBank == 1 ? 1 : 0;
  if (tileFiles.size() == 2) plan.steps.push_back({FileKind::TileFile, tileFiles[1], 1 - first});
  if (!tileFiles.empty()) plan.steps.push_back({FileKind::TileFile, tileFiles[0], first});
  plan.steps.insert(plan.steps.end(), maps.begin(), maps.end());
  return plan;
}

OpenPlan withCgram(OpenPlan plan, const std::string& path, int entry) {
  // Relies on the palettes standing together at the front, as planOpening leaves them. In a plan
  // of palettes alone this is end(), and the insert appends.
  const auto firstOther = std::find_if(plan.steps.begin(), plan.steps.end(), [](const OpenStep& s) {
    return fileKindRow(s.kind).group != OpenGroup::Palette;
  });
  OpenStep step{FileKind::CgramFile, path, 0};
  step.entry = entry;
  plan.steps.insert(firstOther, step);
  plan.usesLoadedPalette = true;
  return plan;
}

std::string leftOutTileFileMessage(const std::string& path) {
  return "two tile files are open already: '" + path + "' is not opened";
}

}  // namespace quillet
