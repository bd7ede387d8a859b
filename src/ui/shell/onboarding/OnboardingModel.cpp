#include "ui/shell/onboarding/OnboardingModel.h"

#include "desktop/DesktopServices.h"
#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QDir>

#include <iterator>

namespace {
// 5 px up and back in 2.2 s along a sine, in whole pixels: each step waits (ms) until the curve
// crosses the next pixel, so the arrow redraws about four times a second instead of every frame.
struct BobStep
{
    int waitMs;
    int offset;
};
constexpr BobStep kBob[] = {{450, 1},  {181, 0},  {144, -1}, {144, -2}, {181, -3},
                            {450, -2}, {181, -1}, {144, 0},  {144, 1},  {181, 2}};
constexpr std::size_t kBobSteps = std::size(kBob);
} // namespace

OnboardingModel::OnboardingModel(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)), m_bobStep(kBobSteps - 1)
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
    followArrow();
    emit stepChanged();
}

int OnboardingModel::arrowOffset() const
{
    return kBob[m_bobStep].offset;
}

void OnboardingModel::startPolling()
{
    if (m_polling)
        return;
    m_polling = true;
    recheckTrust();
    poll();
    scheduleTick(++m_generation);
    followArrow();
}

void OnboardingModel::stopPolling()
{
    m_polling = false;
    ++m_generation;
    followArrow();
}

void OnboardingModel::followArrow()
{
    // The step that asks to move the program first shows no tray hint.
    const bool bobbing = m_polling && (m_trusted || !m_needsMoving);
    if (bobbing == m_bobbing)
        return;
    m_bobbing = bobbing;
    if (bobbing)
        scheduleBob(++m_bobGeneration);
    else
        ++m_bobGeneration;
}

void OnboardingModel::scheduleBob(unsigned generation)
{
    if (!m_env.mainQueue)
        return;
    const double wait = kBob[(m_bobStep + 1) % kBobSteps].waitMs / 1000.0;
    m_env.mainQueue->asyncAfter(this, wait, [this, generation] {
        if (m_bobGeneration != generation)
            return;
        m_bobStep = (m_bobStep + 1) % kBobSteps;
        emit arrowOffsetChanged();
        scheduleBob(generation);
    });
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
