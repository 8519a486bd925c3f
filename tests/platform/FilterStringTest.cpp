// The conversion of "description|pattern" filters into Qt's name filters, and what a file
// dialog given them lists.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <cctype>
#include <ostream>

#include "platform/FilterString.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

// Checks the filter conversion twice: first as text, comparing the name filters it returns, then
// by effect, giving them to a real QFileDialog and comparing the files it lists. The second check
// matters because a filter can look right and still hide files.
struct FilterCase {
  const char* filter;
  QStringList expected;
};
// Test names keep only the letters and digits of the filter.
void PrintTo(const FilterCase& c, std::ostream* os) {
  // "A|*.a" becomes "A___a". The cast is needed because std::isalnum is undefined for negative
  // char values.
  for (const char* p = c.filter; *p; ++p) {
    *os << (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  }
}

class FilterString : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterString, ConvertsEachDescriptionPatternPair) {
  EXPECT_EQ(toQtNameFilters(QString::fromLatin1(GetParam().filter)), GetParam().expected);
}

// Pieces between '|' pair up as description and patterns, and ';' separates patterns:
// "A|*.a|B|*.b;*.c" gives two filters, the second with two patterns. "*.*" turns into "*", since
// Qt would otherwise demand a dot in the name. A description without a usable pattern stands
// alone, and an empty filter gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterString,
    ::testing::Values(FilterCase{"ZST files (*.zs*)|*.zs*", {"ZST files (*.zs*) (*.zs*)"}},
                      FilterCase{"Tilemaps ( *.map, *.dat )| *.map; *.dat",
                                 {"Tilemaps ( *.map, *.dat ) (*.map *.dat)"}},
                      // The misplaced ';' leaves "*.*" as a description of its own.
                      FilterCase{"Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*",
                                 {"Tile files ( *.dat ) (*.dat)", "*.* (*)"}},
                      FilterCase{"All files|*.*", {"All files (*)"}},
                      FilterCase{"Old|*.*.old;*.*", {"Old (*.*.old *)"}},
                      FilterCase{"SNES palette files ( *.pal ) | *.pal",
                                 {"SNES palette files ( *.pal ) (*.pal)"}},
                      FilterCase{"A|*.a|B|*.b;*.c", {"A (*.a)", "B (*.b *.c)"}},
                      FilterCase{"Lonely", {"Lonely"}}, FilterCase{"Odd|not a pattern", {"Odd"}},
                      FilterCase{"", {}}));

// A file dialog with the converted filters, its `index`-th filter (from 1) selected, lists
// exactly `listed` of the files "tiles", "a.dat", "m.map" and "p.pal".
struct ListingCase {
  const char* filter;
  int index;
  QStringList listed;
};
void PrintTo(const ListingCase& c, std::ostream* os) {
  // Reuses the other printer for the filter text; the index added after it tells apart cases that
  // share a filter.
  PrintTo(FilterCase{c.filter, {}}, os);
  *os << "_filter_" << c.index;
}

class FilterListing : public ::testing::TestWithParam<ListingCase> {};

// Reads the names from the dialog's own list view, which Qt names "listView". The result is empty
// while there is no view or model, so a caller can simply ask again.
QStringList listedNames(const QFileDialog& dialog) {
  const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (!view || !view->model()) return {};
  const QAbstractItemModel& model = *view->model();
  QStringList names;
  // Only rows under the root index belong to the folder shown; the model may hold other folders
  // too.
  for (int r = 0; r < model.rowCount(view->rootIndex()); ++r) {
    names << model.index(r, 0, view->rootIndex()).data().toString();
  }
  names.sort();
  return names;
}

TEST_P(FilterListing, DialogListsTheFilesTheFilterNames) {
  test::TempDir dir;
  // "tiles" has no extension, so it is listed only if "all files" really means all.
  for (const char* name : {"tiles", "a.dat", "m.map", "p.pal"}) dir.write(name, {1, 2, 3});
  QFileDialog dialog(nullptr, QString(), QString::fromStdString(dir.path()));
  // A native dialog would not fill the Qt list view that listedNames reads.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters = toQtNameFilters(QString::fromLatin1(GetParam().filter));
  // Guards the lookup below, where the index from 1 becomes a list position from 0.
  ASSERT_LE(GetParam().index, filters.size());
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters[GetParam().index - 1]);

  // The folder is read in the background.
  QStringList expected = GetParam().listed;
  // listedNames sorts its result, so the expected names need the same order to compare equal.
  expected.sort();
  QElapsedTimer waited;
  waited.start();
  while (listedNames(dialog) != expected && waited.elapsed() < 5000) QTest::qWait(20);
  // Compared once more after the wait, so that running out of the five seconds fails with both
  // lists printed.
  EXPECT_EQ(listedNames(dialog), expected);
}

// The first two cases share one filter string and differ only in the selected entry: the first
// lists just "a.dat", the second all four files.
INSTANTIATE_TEST_SUITE_P(
    CommandFilters, FilterListing,
    ::testing::Values(
        ListingCase{"Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*", 1, {"a.dat"}},
        ListingCase{"Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*",
                    2,
                    {"tiles", "a.dat", "m.map", "p.pal"}},
        ListingCase{"Tilemap files ( *.map ) | *.map; *.dat", 1, {"a.dat", "m.map"}},
        ListingCase{"Menu Map files ( *.map ) | *.map; *.dat", 1, {"a.dat", "m.map"}}));

}  // namespace
}  // namespace quillet
