#pragma once

#include <QString>

// How the sound toggle's shortcut reads on screen. The one place its text comes from, so a
// configurable binding changes it here.
inline QString toggleShortcutText()
{
    return QStringLiteral("Ctrl+Super+K");
}
