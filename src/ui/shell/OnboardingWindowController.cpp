#include "ui/shell/OnboardingWindowController.h"

#include "ui/shell/UiEngine.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace {
Q_LOGGING_CATEGORY(lcOnboarding, "app.morvane.sonvyl.shell")
}

OnboardingWindowController::OnboardingWindowController(OnboardingModel::Environment environment, QObject* parent)
    : QObject(parent), m_model(std::move(environment))
{
    QQmlComponent component(&UiEngine::shared(), QUrl(QStringLiteral("qrc:/Sonvyl/Shell/OnboardingWindow.qml")));
    QObject* object = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&m_model)}});
    m_window = qobject_cast<QQuickWindow*>(object);
    if (!m_window) {
        qCWarning(lcOnboarding, "onboarding window failed: %s", qPrintable(component.errorString()));
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(m_window, QQmlEngine::CppOwnership);
    m_window->setObjectName(QStringLiteral("sonvyl.themedWindow"));
    m_window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    m_window->setMinimumSize(QSize(kWidth, kHeight));
    m_window->setMaximumSize(QSize(kWidth, kHeight));
    // The close event's type is private to Qt Quick: connect by name.
    connect(m_window, SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(closed()));
    connect(&m_model, &OnboardingModel::closeRequested, this, &OnboardingWindowController::close);
}

OnboardingWindowController::~OnboardingWindowController()
{
    delete m_window;
}

void OnboardingWindowController::show()
{
    m_model.startPolling();
    if (!m_window)
        return;
    if (!m_placed) {
        m_placed = true;
        if (QScreen* screen = m_window->screen()) {
            QRect area = screen->availableGeometry();
            m_window->setPosition(area.center() - QPoint(kWidth / 2, kHeight / 2));
        }
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void OnboardingWindowController::close()
{
    if (m_window && m_window->isVisible())
        m_window->close();
}

void OnboardingWindowController::closed()
{
    // Nothing polls while the window is hidden; the next show reads both facts afresh.
    m_model.stopPolling();
    if (m_onFinish)
        m_onFinish();
}
