#pragma once
// The one notice that tells why the settings are not kept in their file this session.
namespace quillet {

class Platform;
class Settings;

// Shows the notice of `settings`' trouble; nothing when there is none.
void tellSettingsTrouble(Platform& platform, const Settings& settings);

}  // namespace quillet
