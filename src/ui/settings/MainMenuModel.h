#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// The actions of the main menu ("Sonvyl" and "Edit"), shown as the menu bar of the settings
// window. The Edit items act on the text field that has the keyboard focus, or that had it when
// the menu took it.
class MainMenuModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool aboutShown READ aboutShown WRITE setAboutShown NOTIFY aboutShownChanged)

public:
    struct Actions
    {
        std::function<void()> checkForUpdates;
        std::function<void()> openSettings;
        std::function<void()> openStudio;
        std::function<void()> hide;
        std::function<void()> quit;
    };

    MainMenuModel(Actions actions, QString version, QObject* parent = nullptr);

    QString version() const { return m_version; }
    bool aboutShown() const { return m_aboutShown; }
    void setAboutShown(bool shown);

    Q_INVOKABLE void about() { setAboutShown(true); }
    Q_INVOKABLE void checkForUpdates() { run(m_actions.checkForUpdates); }
    Q_INVOKABLE void openSettings() { run(m_actions.openSettings); }
    Q_INVOKABLE void openStudio() { run(m_actions.openStudio); }
    Q_INVOKABLE void hide() { run(m_actions.hide); }
    Q_INVOKABLE void quit() { run(m_actions.quit); }

    Q_INVOKABLE void undo() { edit("undo"); }
    Q_INVOKABLE void redo() { edit("redo"); }
    Q_INVOKABLE void cut() { edit("cut"); }
    Q_INVOKABLE void copy() { edit("copy"); }
    Q_INVOKABLE void paste() { edit("paste"); }
    Q_INVOKABLE void selectAll() { edit("selectAll"); }

signals:
    void aboutShownChanged();

private:
    static void run(const std::function<void()>& action)
    {
        if (action)
            action();
    }
    // Sent to the focused object, as a responder chain would; nothing happens when it cannot take it.
    void edit(const char* method);
    void focusMoved(QObject* focus);

    Actions m_actions;
    // The text field the focus was last in, kept while the focus is in a menu.
    QPointer<QObject> m_editTarget;
    QString m_version;
    bool m_aboutShown = false;
};
