#pragma once

#include <QString>

// The fixed places of Sonvyl's files on Linux.
namespace Paths {
// $XDG_CONFIG_HOME/Sonvyl (default ~/.config/Sonvyl)
QString configDirectory();
// $XDG_CONFIG_HOME/Sonvyl/settings.json
QString settingsFile();
// $XDG_DATA_HOME/Sonvyl/Soundpacks (default ~/.local/share/Sonvyl/Soundpacks)
QString userPacksDirectory();
// <exe>/../share/sonvyl/Soundpacks; the build tree has the same shape.
QString appPacksDirectory();
// $XDG_CONFIG_HOME/autostart/app.morvane.sonvyl.desktop
QString autostartFile();
} // namespace Paths
