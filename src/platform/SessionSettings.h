#pragma once
// The settings of the running editor, as the windows and commands reach them. The editor's
// start installs the ones it made for the session; without any installed, settings in memory
// only stand in, so nothing is read or written by accident.
namespace quillet {

class Settings;

Settings& settings();
// Installs `s` (not owned); nullptr goes back to the settings in memory.
void setSettings(Settings* s);

}  // namespace quillet
