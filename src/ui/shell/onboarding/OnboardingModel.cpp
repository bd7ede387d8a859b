#include "ui/shell/onboarding/OnboardingModel.h"

#include "desktop/DesktopServices.h"
#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QDir>

OnboardingModel::OnboardingModel(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment))
{
    m_trusted = m_env.isTrusted && m_env.isTrusted();
    m_needsMoving = isRunningFromDiskImage(m_env.location);
}

OnboardingModel::~OnboardingModel() = default;

QString OnboardingModel::step() const
{
    if (m_trusted)
        return QStringLiteral("allSet");
    return m_needsMoving ? QStringLiteral("move") : QStringLiteral("permission");
}

void OnboardingModel::poll()
{
    bool trusted = m_env.isTrusted && m_env.isTrusted();
    bool needsMoving = isRunningFromDiskImage(m_env.location);
    if (trusted == m_trusted && needsMoving == m_needsMoving)
        return;
    m_trusted = trusted;
    m_needsMoving = needsMoving;
    emit stepChanged();
}

void OnboardingModel::startPolling()
{
    if (m_polling)
        return;
    m_polling = true;
    recheckTrust();
    poll();
    scheduleTick(++m_generation);
}

void OnboardingModel::stopPolling()
{
    m_polling = false;
    ++m_generation;
}

void OnboardingModel::scheduleTick(unsigned generation)
{
    if (!m_env.mainQueue)
        return;
    m_env.mainQueue->asyncAfter(this, kPollInterval, [this, generation] {
        if (m_generation != generation)
            return;
        recheckTrust();
        poll();
        scheduleTick(generation);
    });
}

void OnboardingModel::recheckTrust()
{
    if (m_env.recheckTrust)
        m_env.recheckTrust();
}

void OnboardingModel::revealApp()
{
    if (m_env.desktop)
        m_env.desktop->revealFile(m_env.location.revealTarget());
}

void OnboardingModel::openApplicationsFolder()
{
    QString folder = m_env.location.applicationsFolder();
    QDir().mkpath(folder);
    if (m_env.desktop)
        m_env.desktop->openUrl(QUrl::fromLocalFile(folder));
}

void OnboardingModel::openInputAccessHelp()
{
    if (m_env.desktop && m_env.helpPage.isValid())
        m_env.desktop->openUrl(m_env.helpPage);
}

void OnboardingModel::done()
{
    emit closeRequested();
}

void OnboardingModel::quit()
{
    if (m_env.quit)
        m_env.quit();
}

void OnboardingModel::defaultAction()
{
    if (m_trusted)
        done();
    else if (m_needsMoving)
        revealApp();
    else
        openInputAccessHelp();
}

OnboardingModel::Environment OnboardingModel::desktopEnvironment(std::function<bool()> isTrusted, MainQueue& mainQueue,
                                                                 DesktopServices& desktop)
{
    return {std::move(isTrusted), AppLocation::current(),           &desktop,
            &mainQueue,           [] { QCoreApplication::quit(); }, installedHelpPage()};
}

QUrl OnboardingModel::installedHelpPage()
{
    QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/../share/sonvyl/help/input-access.html"));
    return QUrl::fromLocalFile(path);
}
