#include "ui/settings/SettingsWindowController.h"

#include "platform/Log.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/shell/style/UiEngine.h"

#include <QQuickWindow>

SettingsWindowController::SettingsWindowController(const AppServices& services, MainMenuModel* menu, QObject* parent)
    : QObject(parent), m_model(std::make_unique<SettingsRootModel>(services))
{
    m_asked.start();
    QObject* object =
        UiEngine::create(QUrl(QStringLiteral("qrc:/Sonvyl/Settings/SettingsWindow.qml")),
                         {{QStringLiteral("rootModel"), QVariant::fromValue(static_cast<QObject*>(m_model.get()))},
                          {QStringLiteral("menu"), QVariant::fromValue(static_cast<QObject*>(menu))}},
                         "settings window");
    m_window.reset(qobject_cast<QQuickWindow*>(object));
    if (!m_window) {
        delete object;
        return;
    }
    m_window->setObjectName(QString::fromLatin1(kThemedWindowIdentifier));
    m_window->setTitle(QStringLiteral("Sonvyl"));
    // Not resizable; it can be minimised.
    m_window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
    // The render loop may swap on its own thread.
    connect(
        m_window.get(), &QQuickWindow::frameSwapped, this,
        [this] {
            if (m_timingFrame.exchange(false))
                qCInfo(lcSettings, "settings window drawn %lld ms after it was asked for", m_asked.elapsed());
        },
        Qt::DirectConnection);
}

SettingsWindowController::~SettingsWindowController()
{
    m_window.reset();
}

void SettingsWindowController::show()
{
    if (!m_window)
        return;
    if (m_shown)
        m_asked.start();
    m_timingFrame = true;
    if (!m_shown) {
        m_shown = true;
        m_model->restorePage();
        // On a screen shorter than the window it takes the available height; the detail column
        // scrolls. Set before the native window exists: a window manager holds a window to the
        // height it was made with.
        const QRect area = WindowPlacement::areaOf(*m_window, m_screenArea);
        WindowPlacement::placeInside(*m_window, area, [this, area](const QMargins& frame) {
            m_window->setProperty("fitHeight", area.height() - frame.top() - frame.bottom());
        });
    }
    if (m_window->windowState() & Qt::WindowMinimized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    qCInfo(lcSettings, "settings window shown on the %s page", qPrintable(m_model->pageRawValue()));
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void SettingsWindowController::hide()
{
    if (m_window)
        m_window->hide();
}
