/*
 * Gives out the installed settings, or else one in-memory object made on the first call and then
 * kept.
 */
#include "platform/SessionSettings.h"

#include <memory>

#include "platform/Settings.h"

namespace quillet {
namespace {
Settings* installed = nullptr;
}

Settings& settings() {
  static const std::unique_ptr<Settings> inMemory = Settings::inMemoryOnly();
  return installed ? *installed : *inMemory;
}

void setSettings(Settings* s) {
  installed = s;
}

}  // namespace quillet
