#pragma once

#include <QString>

// Whether Sonvyl starts when the user logs in. On Linux that is the XDG autostart entry.
class LoginItem
{
public:
    virtual ~LoginItem() = default;

    virtual bool isEnabled() const = 0;
    // Both answer false when the change could not be made; the state is then what it was.
    virtual bool registerItem() = 0;
    virtual bool unregisterItem() = 0;
};

// $XDG_CONFIG_HOME/autostart/app.morvane.sonvyl.desktop: enabled while the entry is there and
// neither hidden nor switched off by the desktop's own autostart settings.
class XdgLoginItem final : public LoginItem
{
public:
    // Defaults: the fixed autostart place, and the running program ($APPIMAGE when it runs from one).
    explicit XdgLoginItem(QString entryPath = {}, QString executable = {});

    bool isEnabled() const override;
    bool registerItem() override;
    bool unregisterItem() override;

    QString entryPath() const { return m_path; }
    // The Exec value for a program path, quoted and escaped as desktop entries require; empty
    // when the path cannot be written there at all.
    static QString execValue(const QString& program);

private:
    QString m_path;
    QString m_executable;
};
