#pragma once

#include "desktop/LoginItem.h"

// For tests: the state in memory; `refuse` makes the next changes fail.
class MemoryLoginItem final : public LoginItem
{
public:
    bool isEnabled() const override { return enabled; }
    bool registerItem() override { return change(true); }
    bool unregisterItem() override { return change(false); }

    bool enabled = false;
    bool refuse = false;
    int changes = 0;

private:
    bool change(bool on)
    {
        ++changes;
        if (refuse)
            return false;
        enabled = on;
        return true;
    }
};
