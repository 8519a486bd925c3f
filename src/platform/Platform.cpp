#include "platform/Platform.h"

#include "platform/EditorWindows.h"
#include "platform/QtPlatform.h"

namespace quillet {
namespace {
Platform* installed = nullptr;
}

Platform& platform() {
  static QtPlatform qtPlatform;
  return installed ? *installed : qtPlatform;
}

void setPlatform(Platform* p) {
  installed = p;
}

EditorWindows& windows() {
  static EditorWindows w;
  return w;
}

}  // namespace quillet
