/*
 * Hands out the installed platform, or a Qt one built on first need.
 */
#include "platform/Platform.h"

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

}  // namespace quillet
