#pragma once

#include "desktop/GlobalShortcut.h"

#include <QString>

// How the sound toggle's shortcut reads on screen: the combination in force, the default while
// there is no shortcut. The one place its text comes from.
inline QString toggleShortcutText(const GlobalShortcut* shortcut)
{
    return (shortcut ? shortcut->binding() : ShortcutBinding::defaultBinding()).text();
}
