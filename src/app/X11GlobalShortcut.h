#pragma once

#include "app/GlobalShortcut.h"

class QSocketNotifier;
typedef struct _XDisplay Display;

// X11: a passive grab of the combination on the root window, for every lock-modifier state,
// with detectable auto-repeat so that a held K gives one release.
class X11GlobalShortcut final : public GlobalShortcut
{
    Q_OBJECT

public:
    explicit X11GlobalShortcut(QObject* parent = nullptr);
    ~X11GlobalShortcut() override;
    bool activate() override;

private:
    void readEvents();

    Display* m_display = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    unsigned m_keycode = 0;
};
