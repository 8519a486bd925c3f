#include "formats/FileKind.h"

#include <algorithm>
#include <cctype>

#include "formats/PaintPalettes.h"
#include "formats/PaletteFile.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// The kinds a name opens as, in the order they are asked: the first that takes the name (its
// path and its extension in lower case) has it.
struct KindByName {
  FileKind kind;
  bool (*takes)(const std::string& path, const std::string& extension);
};

constexpr KindByName kKindsByName[] = {
    {FileKind::Tilemap, [](const std::string&, const std::string& e) { return e == ".map"; }},
    {FileKind::PaletteFile, [](const std::string&, const std::string& e) { return e == ".pal"; }},
    {FileKind::SaveState,
     [](const std::string& p, const std::string&) { return isSaveStateName(p); }},
    {FileKind::CgramFile,
     [](const std::string&, const std::string& e) { return e == ".cgr" || e == ".palette"; }},
    {FileKind::PaintPalette,
     [](const std::string& p, const std::string&) { return opensAsPaintPalette(p); }},
    {FileKind::Nametable, [](const std::string&, const std::string& e) { return e == ".nam"; }},
};

}  // namespace

FileKind fileKindOf(const std::string& path) {
  const std::string extension = lowerExtension(path);
  for (const KindByName& row : kKindsByName) {
    if (row.takes(path, extension)) return row.kind;
  }
  return FileKind::TileFile;
}

std::optional<TileFormat> tileFormatOfName(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == ".chr" || extension == ".nes") return NesTwoBitplane;
  return std::nullopt;
}

OpenPlan planOpening(const std::vector<std::string>& files, int firstBank) {
  OpenPlan plan;
  std::vector<std::string> tileFiles;
  std::vector<OpenStep> maps;
  for (const std::string& path : files) {
    const FileKind kind = fileKindOf(path);
    switch (kind) {
      case FileKind::PaletteFile:
      case FileKind::SaveState:
      case FileKind::CgramFile:
      case FileKind::PaintPalette:
      case FileKind::NesPalette:
        plan.steps.push_back({kind, path, 0});
        plan.usesLoadedPalette = true;
        break;
      case FileKind::TileFile:
        (tileFiles.size() < 2 ? tileFiles : plan.spareTileFiles).push_back(path);
        break;
      case FileKind::Tilemap:
      case FileKind::Nametable:
        maps.push_back({kind, path, 0});
        break;
    }
  }
  const int first = firstBank == 1 ? 1 : 0;
  if (tileFiles.size() == 2) plan.steps.push_back({FileKind::TileFile, tileFiles[1], 1 - first});
  if (!tileFiles.empty()) plan.steps.push_back({FileKind::TileFile, tileFiles[0], first});
  plan.steps.insert(plan.steps.end(), maps.begin(), maps.end());
  return plan;
}

OpenPlan withCgram(OpenPlan plan, const std::string& path, int entry) {
  const auto firstOther = std::find_if(plan.steps.begin(), plan.steps.end(), [](const OpenStep& s) {
    return s.kind == FileKind::TileFile || s.kind == FileKind::Tilemap ||
           s.kind == FileKind::Nametable;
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
