#include "ui/shell/onboarding/OnboardingWindowController.h"

#include "ui/shell/style/UiEngine.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>

OnboardingWindowController::OnboardingWindowController(OnboardingModel::Environment environment, QObject* parent)
    : QObject(parent), m_model(std::move(environment))
{
    QObject* object = UiEngine::create(QUrl(QStringLiteral("qrc:/Sonvyl/Shell/OnboardingWindow.qml")),
                                       {{QStringLiteral("model"), QVariant::fromValue(&m_model)}}, "welcome window");
    m_window = qobject_cast<QQuickWindow*>(object);
    if (!m_window) {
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
        const QRect area = WindowPlacement::areaOf(*m_window, m_screenArea);
        // A screen shorter than the window: it takes the available height, its spacers give.
        WindowPlacement::placeInside(*m_window, area, [this, area](const QMargins& frame) {
            const int height = std::clamp(area.height() - frame.top() - frame.bottom(), kHeight / 2, kHeight);
            m_window->setMinimumHeight(height);
            m_window->setMaximumHeight(height);
            m_window->resize(kWidth, height);
        });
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
