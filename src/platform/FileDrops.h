#pragma once
// Local files dropped on a window, handed on as paths in the order they were dropped.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace quillet {

// The local files among dropped data; nothing when none of it is a local file.
std::vector<std::string> localFilesOf(const QMimeData& data);

class FileDropTarget : public QObject {
 public:
  using Handler = std::function<void(const std::vector<std::string>&)>;
  // Makes `window` (and every widget in it) take drops of local files. The handler runs once
  // the drop has ended, so that its questions and messages do not run inside the drag.
  static void install(QWidget* window, Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FileDropTarget(QWidget* window, Handler handler);
  Handler handler_;
};

}  // namespace quillet
