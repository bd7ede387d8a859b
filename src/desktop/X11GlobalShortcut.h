#pragma once

#include "desktop/GlobalShortcut.h"

class QSocketNotifier;
typedef struct _XDisplay Display;

// X11: a passive grab of the combination on the root window, for every lock-modifier state,
// with detectable auto-repeat so that a held key gives one release.
class X11GlobalShortcut final : public GlobalShortcut
{
    Q_OBJECT

public:
    explicit X11GlobalShortcut(QObject* parent = nullptr);
    ~X11GlobalShortcut() override;
    bool activate() override;

protected:
    std::optional<QString> rebind(const ShortcutBinding& from, const ShortcutBinding& to) override;

private:
    void readEvents();
    // False when another client holds any variant of the combination; nothing is then held.
    bool grab(const ShortcutBinding& binding);
    void ungrab(const ShortcutBinding& binding);

    Display* m_display = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    unsigned m_keycode = 0;
};
