#pragma once

#include "desktop/GlobalShortcut.h"

// A shortcut that takes any combination and fires when told.
class ManualShortcut final : public GlobalShortcut
{
public:
    bool activate() override { return true; }
    void fire() { emit released(); }
};
