#include "mapwindow/KeyGuide.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <map>

#include "help/HelpWindow.h"
#include "mapwindow/MapInputs.h"
#include "mapwindow/MapWindow.h"
#include "mapwindow/StandardShortcuts.h"
#include "tileeditor/EditorInputs.h"
#include "tileviewer/ViewerInputs.h"

namespace quillet {
namespace {

// A caption as the menu shows it: without its letter marks.
QString shownCaption(const QAction* a) {
  QString text = a->text();
  // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks go:
  // "Cut && &Paste" ends as "Cut & Paste".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

QString keysText(const QList<QKeySequence>& keys) {
  QStringList names;
  for (const QKeySequence& k : keys) names.push_back(k.toString(QKeySequence::NativeText));
  return names.join(QStringLiteral(", "));
}

// Every item of `menu` and its submenus, by the path below its top menu ("Open tiles file >
// Tile File #1"); the ones with keys become lines under `section`.
void walkMenu(const QMenu& menu, const QString& section, const QString& path,
              std::map<const QAction*, QString>& paths, std::vector<GuideLine>& lines) {
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator()) continue;
    const QString itemPath =
        path.isEmpty() ? shownCaption(a) : path + QStringLiteral(" > ") + shownCaption(a);
    // Noted for items without keys too: the other shortcut set may give them some, and its lines
    // need the path.
    paths[a] = section + QStringLiteral(" > ") + itemPath;
    if (a->menu()) {
      walkMenu(*a->menu(), section, itemPath, paths, lines);
    } else if (!a->shortcuts().isEmpty()) {
      lines.push_back({section + QStringLiteral(" menu"), keysText(a->shortcuts()), itemPath});
    }
  }
}

}  // namespace

std::vector<GuideLine> keyGuideLines(const QMenuBar& menus, bool standardKeys) {
  std::vector<GuideLine> lines;
  std::map<const QAction*, QString> paths;
  for (const QAction* top : menus.actions()) {
    if (top->menu()) walkMenu(*top->menu(), shownCaption(top), QString(), paths, lines);
  }
  // The keys of the other set, which the option's check changes to.
  const QString other = standardKeys ? QStringLiteral("With standard shortcuts off")
                                     : QStringLiteral("With Option > Keyboard: standard shortcuts");
  for (const ShortcutRow& row : standardShortcutRows()) {
    const auto* a = menus.findChild<QAction*>(QString::fromLatin1(row.actionName));
    if (!a || !paths.count(a)) continue;
    const QList<QKeySequence>& keys = standardKeys ? row.own : row.standard;
    // An item the other set leaves without a key says so.
    lines.push_back({other, keys.isEmpty() ? QStringLiteral("none") : keysText(keys), paths[a]});
  }
  appendGuideLines(mapWindowInputs(), lines);
  appendGuideLines(tileViewerInputs(), lines);
  appendGuideLines(tileEditorInputs(), lines);
  return lines;
}

QString keyGuideHtml(const std::vector<GuideLine>& lines) {
  QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
  // Points into `lines`, which stays unchanged during the loop. Null at the start, so the first
  // line gets a heading whatever its section is. Only neighbours are compared: a section split by
  // another would get its heading twice.
  const QString* section = nullptr;
  for (const GuideLine& line : lines) {
    if (!section || line.section != *section) {
      section = &line.section;
      html += QStringLiteral("<tr><td colspan=\"2\"><br><b>%1</b></td></tr>")
                  .arg(section->toHtmlEscaped());
    }
    // Both texts go in with one arg() call, so a "%2" inside the first is not taken for a place to
    // fill.
    html += QStringLiteral("<tr><td width=\"40%\">%1</td><td>%2</td></tr>")
                .arg(line.keys.toHtmlEscaped(), line.action.toHtmlEscaped());
  }
  return html + QStringLiteral("</table>");
}

void MapWindow::showKeyGuide() {
  // Made at the first call and kept; later calls only replace its contents.
  if (!keyGuide) {
    keyGuide = new HelpWindow(this);
    keyGuide->setObjectName(QStringLiteral("keyGuideWindow"));
    keyGuide->setWindowTitle(QStringLiteral("Keyboard and mouse"));
  }
  // Made anew each time, so that it lists the keys the items hold now.
  keyGuide->showHtml(keyGuideHtml(keyGuideLines(*menuBar(), standardKeysAction->isChecked())));
  keyGuide->bringUp();
}

}  // namespace quillet
