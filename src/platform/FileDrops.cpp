/*
 * Turns file drops on a window into calls of a handler with byte paths. Installing creates an
 * event filter that takes drags holding at least one local file and, on the drop, queues the
 * handler with the paths found.
 */
#include "platform/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/FileNames.h"

namespace quillet {

std::vector<std::string> localFilesOf(const QMimeData& data) {
  std::vector<std::string> paths;
  if (!data.hasUrls()) return paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile() || url.toLocalFile().isEmpty()) continue;
    // The URL's path holds the name's bytes percent-encoded; toLocalFile would read them as
    // UTF-8 and lose any other byte.
    if (url.host().isEmpty()) {
      paths.push_back(
          QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    } else {
      // With a host, toLocalFile builds //host/path; the encoded path alone would lose the host.
      paths.push_back(toLocalPath(url.toLocalFile()));
    }
  }
  return paths;
}

FileDropTarget::FileDropTarget(QWidget* window, Handler handler)
    : QObject(window), handler_(std::move(handler)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

void FileDropTarget::install(QWidget* window, Handler handler) {
  // The window is the filter's QObject parent and deletes it.
  new FileDropTarget(window, std::move(handler));
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (drag->mimeData() && !localFilesOf(*drag->mimeData()).empty()) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      // Returning true ends the event here, so the window's own drag handlers do not see it.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> paths;
      if (drop->mimeData()) paths = localFilesOf(*drop->mimeData());
      if (paths.empty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // The paths are captured by copy because they must outlive this call. With the filter as
      // context, the queued call is dropped if the filter is destroyed first.
      QTimer::singleShot(0, this, [this, paths] { handler_(paths); });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quillet
