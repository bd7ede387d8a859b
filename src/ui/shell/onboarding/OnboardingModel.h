#pragma once

#include "ui/shell/onboarding/AppLocation.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <functional>

class DesktopServices;
class MainQueue;

// The onboarding's state: which of its three steps shows, derived afresh once a second from two
// facts of the running process (input access, and whether it must be moved first), the steps'
// actions, and where the tray hint's arrow stands in its bob. It never stores progress.
class OnboardingModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool isTrusted READ isTrusted NOTIFY stepChanged)
    Q_PROPERTY(bool needsMoving READ needsMoving NOTIFY stepChanged)
    Q_PROPERTY(int arrowOffset READ arrowOffset NOTIFY arrowOffsetChanged)

public:
    static constexpr double kPollInterval = 1.0;

    struct Environment
    {
        std::function<bool()> isTrusted;
        AppLocation location;
        DesktopServices* desktop = nullptr;
        MainQueue* mainQueue = nullptr;
        std::function<void()> quit;
        // The input-access help page that ships with the program.
        QUrl helpPage;
        // Asks for a fresh check of input access; isTrusted answers the last check, so the
        // answer comes back through poll().
        std::function<void()> recheckTrust = {};
    };

    explicit OnboardingModel(Environment environment, QObject* parent = nullptr);
    ~OnboardingModel() override;

    // "move", "permission" or "allSet".
    QString step() const;
    bool isTrusted() const { return m_trusted; }
    bool needsMoving() const { return m_needsMoving; }
    // The arrow's offset in whole pixels, stepped while polling on a step that shows the hint.
    int arrowOffset() const;
    bool isBobbing() const { return m_bobbing; }

    Q_INVOKABLE void poll();
    // Polls now and then once a second until stopped; the arrow bobs meanwhile.
    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_polling; }

    Q_INVOKABLE void revealApp();
    Q_INVOKABLE void openApplicationsFolder();
    Q_INVOKABLE void openInputAccessHelp();
    Q_INVOKABLE void done();
    Q_INVOKABLE void quit();
    // Return: the shown step's main action.
    Q_INVOKABLE void defaultAction();

    // This process: its own place, the installed help page, quitting through the application.
    static Environment desktopEnvironment(std::function<bool()> isTrusted, MainQueue& mainQueue,
                                          DesktopServices& desktop);
    // <exe>/../share/sonvyl/help/input-access.html; the build tree has the same shape.
    static QUrl installedHelpPage();

signals:
    void stepChanged();
    void arrowOffsetChanged();
    void closeRequested();

private:
    void scheduleTick(unsigned generation);
    void recheckTrust();
    void followArrow();
    void scheduleBob(unsigned generation);

    Environment m_env;
    bool m_trusted = false;
    bool m_needsMoving = false;
    bool m_polling = false;
    unsigned m_generation = 0;
    bool m_bobbing = false;
    unsigned m_bobGeneration = 0;
    std::size_t m_bobStep;
};
