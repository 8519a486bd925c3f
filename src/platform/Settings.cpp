/*
 * Holds the user's choices in fields and, once the user turns remembering on, mirrors them in one
 * INI file. The constructor checks the file before QSettings opens it, notes in trouble_ why it
 * cannot be used or written, and lets readAll() fill the fields. From then on questions are
 * answered from the fields; a change sets the field first and then goes through store(), which
 * writes only while store_ exists. A failed write ends all writing to the file. Most choices are
 * kept only while remembers_ is on, but the recent files are kept in memory regardless.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"
#include "state/MapShaping.h"

namespace quillet {
namespace {

// The names the settings are kept under, set here once.
const QString kOrganisation = QStringLiteral("Quillet");
const QString kApplication = QStringLiteral("quillet");

// A settings file holds a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxSettingsFileBytes = 1 << 20;

// These keys are the file's format. A renamed key is no longer found in existing files, and its
// value then reads as missing.
const QString kRememberKey = QStringLiteral("options/rememberSettings");
const QString kViewGroup = QStringLiteral("view");
const QString kScaleKey = QStringLiteral("view/scale");
const QString kGridKey = QStringLiteral("view/grid");
const QString kPaletteSupportKey = QStringLiteral("view/paletteSupport");
const QString kStandardKeysKey = QStringLiteral("view/standardShortcuts");
const QString kUnusedTilesKey = QStringLiteral("view/unusedTiles");
const QString kPointerReadoutKey = QStringLiteral("view/pointerReadout");
const QString kViewerPaletteKey = QStringLiteral("view/viewerInCurrentPalette");
const QString kToolPointerKey = QStringLiteral("view/toolPointer");
const QString kWrapHelpKey = QStringLiteral("view/wrapHelpText");
const QString kImportGroup = QStringLiteral("pictureImport");
const QString kImportTileBaseKey = QStringLiteral("pictureImport/tileBase");
const QString kImportPaletteBaseKey = QStringLiteral("pictureImport/paletteBase");
const QString kImportSubpalettesKey = QStringLiteral("pictureImport/subpalettes");
const QString kImportFlipsKey = QStringLiteral("pictureImport/flips");
const QString kImportReuseKey = QStringLiteral("pictureImport/reuseTiles");
const QString kImportPriorityKey = QStringLiteral("pictureImport/priorityPicture");
const QString kImportMoreKey = QStringLiteral("pictureImport/morePictures");
const QString kFoldersGroup = QStringLiteral("folders");
// Indexed by the number of a DialogFolder, so the order must follow that enum. The names lack
// their group: readAll() enters the group first, and rememberFolderOf() puts it in front.
const QString kFolderKeys[kDialogFolderCount] = {
    QStringLiteral("tilemap"), QStringLiteral("tileFile"), QStringLiteral("paletteFile"),
    QStringLiteral("saveState"), QStringLiteral("picture")};
const QString kFormatsArray = QStringLiteral("tileFormats");
const QString kRecentArray = QStringLiteral("recentFiles");
const QString kPathKey = QStringLiteral("path");
const QString kFormatKey = QStringLiteral("format");
const QString kLayoutsArray = QStringLiteral("mapLayouts");
const QString kLayoutKey = QStringLiteral("layout");
const QString kNametableKey = QStringLiteral("nametable");

// The highest view scale: 0, 1 and 2 are accepted, both from the file and in setViewScale().
constexpr int kMaxViewScale = 2;

// INI files give every value as text; only what the editor writes is taken.
std::optional<bool> boolValue(const QVariant& v) {
  // Case is ignored, but "1" or "yes" gives nullopt, just as a missing key does, since that reads
  // as empty text.
  const QString text = v.toString().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// Both bounds are included: with 0 to 1023, "1023" is taken and "1024" gives nullopt. A missing
// key reads as empty text, which is no number.
std::optional<int> intValue(const QVariant& v, int low, int high) {
  bool ok = false;
  const int n = v.toString().toInt(&ok);
  if (!ok || n < low || n > high) return std::nullopt;
  return n;
}

// A nametable on the recent list is kept as "count layout table", e.g. "4 2 1" for four
// nametables 2 x 2 naming the pattern table at $1000.
QString nametableText(const NametableChoices& choices) {
  return QStringLiteral("%1 %2 %3")
      .arg(choices.count)
      .arg(static_cast<int>(choices.layout))
      .arg(static_cast<int>(choices.table));
}

// The reverse of nametableText(), and strict: a doubled space, as in "4  2 1", makes four parts
// and is refused.
std::optional<NametableChoices> nametableValue(const QVariant& v) {
  const QStringList parts = v.toString().split(QLatin1Char(' '));
  if (parts.size() != 3) return std::nullopt;
  const std::optional<int> count = intValue(parts[0], 1, 4);
  const std::optional<int> layout = intValue(parts[1], 0, 2);
  const std::optional<int> table = intValue(parts[2], 0, 1);
  // The range 1 to 4 lets 3 through, so it is refused here; that leaves 1, 2 and 4 nametables.
  if (!count || *count == 3 || !layout || !table) return std::nullopt;
  return NametableChoices{*count, static_cast<NametableLayout>(*layout),
                          static_cast<PatternTable>(*table)};
}

// A path is kept as text when its bytes are UTF-8, else as its bytes (QSettings writes those
// as @ByteArray(...) with escapes): text would lose every other byte.
QVariant pathVariant(const QString& path) {
  // The test is a round trip: only when the bytes, decoded as UTF-8, give the very same string can
  // the path be kept as text and found again.
  const std::string bytes = toLocalPath(path);
  if (QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())) == path) return path;
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// An absolute path, or empty.
QString pathValue(const QVariant& v) {
  // The stored type tells which form pathVariant() chose. A missing value is an empty string,
  // which is not absolute, so it ends as empty too.
  const QString path = v.typeId() == QMetaType::QByteArray
                           ? toDialogPath(v.toByteArray().toStdString())
                           : v.toString();
  return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// Tile files are remembered by the file they are, whatever name led to them; the links are
// followed by the name's bytes.
QString canonicalKey(const QString& path) {
  // Saving and looking up both go through this key, so a link and its target share one entry.
  // canonical() fails for a file that does not exist; the absolute, cleaned name then serves, with
  // links not followed.
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(toLocalPath(path), error);
  if (!error) return toDialogPath(canonical.string());
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// What QSettings writes is UTF-8 text; a file with other bytes in it was not written by it, and
// its lenient reader would take some of them as keys and then write over the rest.
SettingsTrouble textTrouble(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return SettingsTrouble::Unreadable;
  // The read is bounded by itself, so a file that has grown since its size was checked cannot fill
  // the memory.
  const QByteArray bytes = file.read(kMaxSettingsFileBytes + 1);
  // A zero byte is valid UTF-8, so the decoder below would not object to it.
  if (bytes.contains('\0')) return SettingsTrouble::NotText;
  QStringDecoder utf8(QStringDecoder::Utf8);
  // Decoded only for the error flag; the text itself is not used.
  [[maybe_unused]] const QString text = utf8.decode(bytes);
  return utf8.hasError() ? SettingsTrouble::NotText : SettingsTrouble::None;
}

// Why the file `info` names is not read at all, or None. A folder, a pipe or a device is never
// opened (a pipe would block the start), nor is a file too large to be a settings file.
SettingsTrouble readTrouble(const QFileInfo& info) {
  // exists() follows links, so a link to nothing does not exist yet is a link: it goes on and is
  // refused as NotAFile. Only a name with nothing at all behind it gives None here, which is the
  // normal first start.
  if (!info.exists() && !info.isSymLink()) return SettingsTrouble::None;
  if (!info.isFile()) return SettingsTrouble::NotAFile;
  if (info.size() > kMaxSettingsFileBytes) return SettingsTrouble::TooLarge;
  return textTrouble(info.filePath());
}

// isWritable() asks about this process, and for root it is true whatever the permissions say.
// Asking for the owner's write bit as well respects a file that was marked read-only.
bool ownerMayWrite(const QFileInfo& info) {
  return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

}  // namespace

// On Linux this is usually ~/.config/Quillet/quillet.ini. Without a configuration folder the name
// is empty, which the constructor turns into NoFolder.
QString Settings::userFileName() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return {};
  return folder + '/' + kOrganisation + '/' + kApplication + QStringLiteral(".ini");
}

std::unique_ptr<Settings> Settings::forSession(bool noSettings) {
  if (noSettings) return inMemoryOnly();
  return std::make_unique<Settings>(userFileName());
}

// Each early return leaves store_ empty, so no later change reaches the file. The checks run from
// the outside in: the name, the kind and size of the file, its text, and last what QSettings makes
// of it.
Settings::Settings(const QString& fileName) : fileName_(fileName) {
  if (fileName.isEmpty()) {
    trouble_ = SettingsTrouble::NoFolder;
    return;
  }
  const QFileInfo info(fileName);
  trouble_ = readTrouble(info);
  if (trouble_ != SettingsTrouble::None) return;
  // Held in a local until the file has proved to be the editor's own; returning before that drops
  // it with nothing changed, so nothing is written.
  auto file = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
  if (file->status() != QSettings::NoError) {
    // What could not be read is not written over either.
    trouble_ = SettingsTrouble::Unparsable;
    return;
  }
  // A missing file is not read-only: mayWrite_ becomes true, and setRemembers(true) can create it
  // later.
  const bool readOnly = info.exists() && !ownerMayWrite(info);
  if (readOnly) trouble_ = SettingsTrouble::ReadOnly;
  mayWrite_ = !readOnly;
  // Only a file that says the option is on is taken; any other is left as it is, unread.
  if (!boolValue(file->value(kRememberKey)).value_or(false)) return;
  // readAll() reads through store_, so it is set even for a read-only file and dropped again
  // afterwards. The values read then stay in use, and changes to them live in memory only.
  store_ = std::move(file);
  readAll();
  if (readOnly) store_.reset();
}

std::unique_ptr<Settings> Settings::inMemoryOnly() {
  // Chosen by the user: no trouble to tell of.
  return std::unique_ptr<Settings>(new Settings());
}

Settings::~Settings() = default;

// Needs store_ to be set. A simple value that is missing or malformed leaves its field empty,
// which tells callers that nothing was remembered.
void Settings::readAll() {
  QSettings& s = *store_;
  remembers_ = boolValue(s.value(kRememberKey)).value_or(false);
  viewScale_ = intValue(s.value(kScaleKey), 0, kMaxViewScale);
  showGrid_ = boolValue(s.value(kGridKey));
  paletteSupport_ = boolValue(s.value(kPaletteSupportKey));
  standardKeys_ = boolValue(s.value(kStandardKeysKey));
  showUnusedTiles_ = boolValue(s.value(kUnusedTilesKey));
  pointerReadout_ = boolValue(s.value(kPointerReadoutKey));
  viewerInCurrentPalette_ = boolValue(s.value(kViewerPaletteKey));
  toolPointer_ = boolValue(s.value(kToolPointerKey));
  wrapHelpText_ = boolValue(s.value(kWrapHelpKey));
  {
    // All five or none: a value missing or out of range leaves the dialog's start values.
    const auto tileBase = intValue(s.value(kImportTileBaseKey), 0, 1023);
    const auto paletteBase = intValue(s.value(kImportPaletteBaseKey), 0, 7);
    const auto subpalettes = intValue(s.value(kImportSubpalettesKey), 1, 8);
    const auto flips = boolValue(s.value(kImportFlipsKey));
    const auto reuse = boolValue(s.value(kImportReuseKey));
    if (tileBase && paletteBase && subpalettes && flips && reuse) {
      pictureImport_ = PictureImportChoices{*tileBase, *paletteBase, *subpalettes, *flips, *reuse};
      // Kept since: settings written before it have none.
      pictureImport_->priorityPicture = boolValue(s.value(kImportPriorityKey)).value_or(false);
      pictureImport_->morePictures = boolValue(s.value(kImportMoreKey)).value_or(false);
    }
  }

  // A relative or missing path becomes an empty folder, for which dialogFolder() gives its
  // fallback.
  s.beginGroup(kFoldersGroup);
  for (int k = 0; k < kDialogFolderCount; ++k) folders_[k] = pathValue(s.value(kFolderKeys[k]));
  s.endGroup();

  // Only as many entries as the editor keeps are read, whatever size the file claims.
  const int formatCount =
      std::min(s.beginReadArray(kFormatsArray), static_cast<int>(kRememberedFormats));
  for (int i = 0; i < formatCount; ++i) {
    s.setArrayIndex(i);
    const QString path = pathValue(s.value(kPathKey));
    const std::optional<int> format = intValue(s.value(kFormatKey), 0, kTileFormatCount - 1);
    // The list is written newest first, so when a path appears twice the first entry wins. Skipped
    // entries still count towards the limit.
    const bool known = std::any_of(formats_.begin(), formats_.end(),
                                   [&](const auto& entry) { return entry.first == path; });
    if (!path.isEmpty() && format && !known) {
      formats_.emplace_back(path, static_cast<TileFormat>(*format));
    }
  }
  s.endArray();

  const int layoutCount =
      std::min(s.beginReadArray(kLayoutsArray), static_cast<int>(kRememberedFormats));
  for (int i = 0; i < layoutCount; ++i) {
    s.setArrayIndex(i);
    const QString path = pathValue(s.value(kPathKey));
    const QVariant text = s.value(kLayoutKey);
    // QSettings turns an unquoted INI value with commas into a string list; only a plain string is
    // parsed.
    const std::optional<MapLayout> layout = text.typeId() == QMetaType::QString
                                                ? parseLayoutText(text.toString().toStdString())
                                                : std::nullopt;
    const bool known = std::any_of(layouts_.begin(), layouts_.end(),
                                   [&](const auto& entry) { return entry.first == path; });
    // Text that parses can still describe an impossible layout, so checkLayout() has to agree
    // before it is kept.
    if (!path.isEmpty() && layout && checkLayout(*layout) == ShapeResult::Ok && !known) {
      layouts_.emplace_back(path, *layout);
    }
  }
  s.endArray();

  // Collected first and handed over in one go, in file order. An entry whose nametable text is
  // missing or invalid stays on the list as a plain file.
  std::vector<RecentFiles::Kept> recent;
  const int recentCount =
      std::min(s.beginReadArray(kRecentArray), static_cast<int>(RecentFiles::kCapacity));
  for (int i = 0; i < recentCount; ++i) {
    s.setArrayIndex(i);
    const QString path = pathValue(s.value(kPathKey));
    if (!path.isEmpty())
      recent.push_back({toLocalPath(path), nametableValue(s.value(kNametableKey))});
  }
  s.endArray();
  recent_ = RecentFiles(recent);
}

// The way every change reaches the file. `write` gets the open QSettings and is not called at all
// when there is none, so callers must have updated their fields already.
template <typename Write>
void Settings::store(Write write) {
  if (!store_) return;
  write(*store_);
  // QSettings would otherwise write at some later moment; syncing now makes a failure show in
  // status() right away.
  store_->sync();
  if (store_->status() == QSettings::NoError) return;
  // Dropped before the handler runs, so a setter called from the handler finds no store_ and
  // cannot write or fail again.
  store_.reset();
  mayWrite_ = false;
  trouble_ = SettingsTrouble::WriteFailed;
  // Nothing is written after this, so the handler runs once.
  if (const std::function<void()> told = std::exchange(writeFailed_, {})) told();
}

// Turning the option on creates the file, turning it off deletes it and forgets what was
// remembered. Setting it to its present value does nothing, so the file is not rewritten.
void Settings::setRemembers(bool on) {
  if (on == remembers_) return;
  remembers_ = on;
  if (on) {
    // The file is written afresh: the option and the recent files; the rest as it is kept.
    if (!mayWrite_) return;
    // Reached only when mayWrite_ allows it. Otherwise remembers_ is on all the same and choices
    // last for the session, in memory.
    store_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
    store([&](QSettings& s) {
      // The file may exist with the option off and hold old values; without clearing, those would
      // come back at the next start.
      s.clear();
      s.setValue(kRememberKey, true);
      writeRecentFiles(s);
    });
    return;
  }
  // The recent files are not among the fields reset here: that list goes on working in memory.
  viewScale_.reset();
  showGrid_.reset();
  paletteSupport_.reset();
  standardKeys_.reset();
  showUnusedTiles_.reset();
  pointerReadout_.reset();
  viewerInCurrentPalette_.reset();
  toolPointer_.reset();
  wrapHelpText_.reset();
  pictureImport_.reset();
  for (QString& folder : folders_) folder.clear();
  formats_.clear();
  layouts_.clear();
  // Without store_ the file is read-only, was refused or failed to be written, and must not be
  // deleted.
  if (!store_) return;
  // Off: no settings file at all, and no folder of the editor's left empty.
  store_.reset();
  // store_ is closed before this, as a QSettings still alive could write the file back after its
  // removal.
  QFile::remove(fileName_);
  const QDir folder = QFileInfo(fileName_).absoluteDir();
  // rmdir() removes only an empty folder, so one that holds other files stays.
  QDir().rmdir(folder.absolutePath());
}

// A scale outside 0 to 2 is ignored, as intValue() would refuse it at the next start.
void Settings::setViewScale(int scale) {
  if (!remembers_ || scale < 0 || scale > kMaxViewScale) return;
  viewScale_ = scale;
  store([&](QSettings& s) { s.setValue(kScaleKey, scale); });
}

// The pattern of the on/off setters: nothing happens unless the editor remembers, the field is set
// first so that it holds even when no file may be written, and then its key alone is stored.
void Settings::setShowGrid(bool on) {
  if (!remembers_) return;
  showGrid_ = on;
  store([&](QSettings& s) { s.setValue(kGridKey, on); });
}

void Settings::setPaletteSupport(bool on) {
  if (!remembers_) return;
  paletteSupport_ = on;
  store([&](QSettings& s) { s.setValue(kPaletteSupportKey, on); });
}

// The folder is checked at each call, since it may have been deleted or unmounted after it was
// remembered. With an error code, is_directory() answers false for it and throws nothing.
QString Settings::dialogFolder(DialogFolder kind, const QString& fallback) const {
  const QString& folder = folders_[static_cast<int>(kind)];
  if (!remembers_ || folder.isEmpty()) return fallback;
  std::error_code error;
  return std::filesystem::is_directory(toLocalPath(folder), error) ? folder : fallback;
}

void Settings::rememberFolderOf(DialogFolder kind, const QString& chosenFile) {
  if (!remembers_ || chosenFile.isEmpty()) return;
  // Choosing "/home/a/maps/x.map" remembers "/home/a/maps". The file itself need not exist, so
  // this also works for a name about to be saved.
  const QString folder = QDir::cleanPath(QFileInfo(chosenFile).absolutePath());
  const int k = static_cast<int>(kind);
  folders_[k] = folder;
  store(
      [&](QSettings& s) { s.setValue(kFoldersGroup + '/' + kFolderKeys[k], pathVariant(folder)); });
}

// The name is resolved to its canonical key first, so a file opened through a link finds the
// format remembered under its real name.
std::optional<TileFormat> Settings::tileFormatOf(const QString& tileFile) const {
  if (!remembers_) return std::nullopt;
  const QString key = canonicalKey(tileFile);
  for (const auto& [path, format] : formats_) {
    if (path == key) return format;
  }
  return std::nullopt;
}

// The newest entry goes to the front: with A, B, C remembered, B again gives B, A, C. A full list
// loses its last entry. A format number out of range is ignored, as readAll() would skip it.
void Settings::rememberTileFormat(const QString& tileFile, TileFormat format) {
  if (!remembers_ || tileFile.isEmpty() || format >= kTileFormatCount) return;
  const QString key = canonicalKey(tileFile);
  std::erase_if(formats_, [&](const auto& entry) { return entry.first == key; });
  formats_.emplace(formats_.begin(), key, format);
  if (formats_.size() > kRememberedFormats) formats_.resize(kRememberedFormats);
  store([&](QSettings& s) {
    // A new front entry shifts the others, so the whole array is removed and written again under
    // new indices.
    s.remove(kFormatsArray);
    s.beginWriteArray(kFormatsArray, static_cast<int>(formats_.size()));
    for (std::size_t i = 0; i < formats_.size(); ++i) {
      s.setArrayIndex(static_cast<int>(i));
      s.setValue(kPathKey, pathVariant(formats_[i].first));
      s.setValue(kFormatKey, static_cast<int>(formats_[i].second));
    }
    s.endArray();
  });
}

std::optional<MapLayout> Settings::mapLayoutOf(const QString& mapFile) const {
  if (!remembers_) return std::nullopt;
  const QString key = canonicalKey(mapFile);
  for (const auto& [path, layout] : layouts_) {
    if (path == key) return layout;
  }
  return std::nullopt;
}

// Ordered and trimmed like the tile formats: the old entry for the same file goes, the new one
// comes first, and the oldest drops off the end.
void Settings::rememberMapLayout(const QString& mapFile, const MapLayout& layout) {
  if (!remembers_ || mapFile.isEmpty()) return;
  const QString key = canonicalKey(mapFile);
  std::erase_if(layouts_, [&](const auto& entry) { return entry.first == key; });
  layouts_.emplace(layouts_.begin(), key, layout);
  if (layouts_.size() > kRememberedFormats) layouts_.resize(kRememberedFormats);
  store([&](QSettings& s) {
    s.remove(kLayoutsArray);
    s.beginWriteArray(kLayoutsArray, static_cast<int>(layouts_.size()));
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
      s.setArrayIndex(static_cast<int>(i));
      s.setValue(kPathKey, pathVariant(layouts_[i].first));
      // Kept as text in the form that parseLayoutText() reads back at the next start.
      s.setValue(kLayoutKey, QString::fromStdString(layoutText(layouts_[i].second)));
    }
    s.endArray();
  });
}

// No test of remembers_ here: the recent list serves the session in any case, and store() does
// nothing without a file.
void Settings::addRecentFile(const QString& path) {
  recent_.add(toLocalPath(path));
  storeRecentFiles();
}

void Settings::addRecentNametable(const QString& path, const NametableChoices& choices) {
  recent_.addNametable(toLocalPath(path), choices);
  storeRecentFiles();
}

std::optional<NametableChoices> Settings::recentNametableOf(const QString& path) const {
  return recent_.nametableOf(toLocalPath(path));
}

void Settings::removeRecentFile(const QString& path) {
  recent_.remove(toLocalPath(path));
  storeRecentFiles();
}

// Takes the QSettings as an argument because it runs inside store(), both for a changed list and
// when setRemembers() fills a new file in the same write.
void Settings::writeRecentFiles(QSettings& s) const {
  const std::vector<std::string>& paths = recent_.paths();
  // Entries move between indices. Without the removal, a plain file could take over the nametable
  // key that another entry left at its index.
  s.remove(kRecentArray);
  s.beginWriteArray(kRecentArray, static_cast<int>(paths.size()));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    s.setArrayIndex(static_cast<int>(i));
    // recent_ holds paths as raw bytes; they become dialog names first, and pathVariant() then
    // decides between text and bytes.
    s.setValue(kPathKey, pathVariant(toDialogPath(paths[i])));
    if (const std::optional<NametableChoices> choices = recent_.nametableOf(paths[i])) {
      s.setValue(kNametableKey, nametableText(*choices));
    }
  }
  s.endArray();
}

void Settings::storeRecentFiles() {
  store([&](QSettings& s) { writeRecentFiles(s); });
}

void Settings::setStandardKeys(bool on) {
  if (!remembers_) return;
  standardKeys_ = on;
  store([&](QSettings& s) { s.setValue(kStandardKeysKey, on); });
}

void Settings::setShowUnusedTiles(bool on) {
  if (!remembers_) return;
  showUnusedTiles_ = on;
  store([&](QSettings& s) { s.setValue(kUnusedTilesKey, on); });
}

void Settings::setPointerReadout(bool on) {
  if (!remembers_) return;
  pointerReadout_ = on;
  store([&](QSettings& s) { s.setValue(kPointerReadoutKey, on); });
}

void Settings::setViewerInCurrentPalette(bool on) {
  if (!remembers_) return;
  viewerInCurrentPalette_ = on;
  store([&](QSettings& s) { s.setValue(kViewerPaletteKey, on); });
}

void Settings::setToolPointer(bool on) {
  if (!remembers_) return;
  toolPointer_ = on;
  store([&](QSettings& s) { s.setValue(kToolPointerKey, on); });
}

void Settings::setWrapHelpText(bool on) {
  if (!remembers_) return;
  wrapHelpText_ = on;
  store([&](QSettings& s) { s.setValue(kWrapHelpKey, on); });
}

// All seven values go into one store() call, so they are synced together. readAll() takes the
// first five only as a complete set, and the last two default to false when missing.
void Settings::setPictureImport(const PictureImportChoices& c) {
  if (!remembers_) return;
  pictureImport_ = c;
  store([&](QSettings& s) {
    s.setValue(kImportTileBaseKey, c.tileBase);
    s.setValue(kImportPaletteBaseKey, c.paletteBase);
    s.setValue(kImportSubpalettesKey, c.subpalettes);
    s.setValue(kImportFlipsKey, c.flips);
    s.setValue(kImportReuseKey, c.reuseTiles);
    s.setValue(kImportPriorityKey, c.priorityPicture);
    s.setValue(kImportMoreKey, c.morePictures);
  });
}

}  // namespace quillet
