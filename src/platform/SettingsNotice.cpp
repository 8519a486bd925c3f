/*
 * Maps the reason the settings stay in memory to a message and shows it together with the file
 * name that was asked for; without trouble it returns before any mapping.
 */
#include "platform/SettingsNotice.h"

#include "platform/Messages.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

Message messageOf(SettingsTrouble trouble) {
  switch (trouble) {
    case SettingsTrouble::NoFolder:
      return Message::SettingsNoFolder;
    case SettingsTrouble::NotAFile:
      return Message::SettingsNotAFile;
    case SettingsTrouble::TooLarge:
      return Message::SettingsTooLarge;
    case SettingsTrouble::NotText:
      return Message::SettingsNotText;
    case SettingsTrouble::Unreadable:
      return Message::SettingsUnreadable;
    case SettingsTrouble::Unparsable:
      return Message::SettingsUnparsable;
    case SettingsTrouble::ReadOnly:
      return Message::SettingsReadOnly;
    // None is listed only so that the switch names every enumerator without a default;
    // tellSettingsTrouble returns before it could arrive here.
    case SettingsTrouble::WriteFailed:
    case SettingsTrouble::None:
      break;
  }
  return Message::SettingsWriteFailed;
}

}  // namespace

void tellSettingsTrouble(Platform& platform, const Settings& settings) {
  if (settings.trouble() == SettingsTrouble::None) return;
  showNotice(platform, messageOf(settings.trouble()), settings.fileName());
}

}  // namespace quillet
