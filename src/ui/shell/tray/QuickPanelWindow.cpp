#include "ui/shell/tray/QuickPanelWindow.h"

#include "ui/shell/style/UiEngine.h"
#include "ui/shell/tray/KitsPageModel.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MenuBarController.h"
#include "ui/shell/tray/MixesPageModel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

QuickPanelWindow::QuickPanelWindow(MenuBarController& controller, QObject* parent) : PanelWindow(parent)
{
    // The engine first: it picks the scene graph's renderer, which the first window fixes.
    UiEngine::shared();
    m_window = std::make_unique<QQuickWindow>();
    m_window->setObjectName(QStringLiteral("sonvyl.panel"));
    // Like a popover, it never makes a taskbar entry of its own.
    m_window->setProperty("sonvylExcluded", true);
    m_window->setTitle(QStringLiteral("Sonvyl"));
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    m_window->setColor(Qt::black);
    m_window->installEventFilter(this);
    connect(m_window.get(), &QWindow::activeChanged, this, [this] {
        if (m_window->isActive())
            m_wasActive = true;
        else if (m_wasActive && m_window->isVisible())
            closeByUser();
    });

    // Rendering ends the frame here: the software renderer flushes right after it.
    connect(m_window.get(), &QQuickWindow::afterRendering, this, [this] {
        if (m_awaitingFrame) {
            m_awaitingFrame = false;
            emit drawn();
        }
    });

    QObject* object =
        UiEngine::create(QUrl(QStringLiteral("qrc:/Sonvyl/Shell/MenuPanel.qml")),
                         {
                             {QStringLiteral("panel"), QVariant::fromValue<QObject*>(&controller.model())},
                             {QStringLiteral("mainPage"), QVariant::fromValue<QObject*>(&controller.mainPage())},
                             {QStringLiteral("kitsPage"), QVariant::fromValue<QObject*>(&controller.kitsPage())},
                             {QStringLiteral("mixesPage"), QVariant::fromValue<QObject*>(&controller.mixesPage())},
                         },
                         "panel", &m_errors);
    m_content = qobject_cast<QQuickItem*>(object);
    if (!m_content) {
        delete object;
        return;
    }
    m_content->setParentItem(m_window->contentItem());
    m_content->setSize(m_window->size());
    connect(m_window.get(), &QWindow::widthChanged, m_content, [this](int w) { m_content->setWidth(w); });
    connect(m_window.get(), &QWindow::heightChanged, m_content, [this](int h) { m_content->setHeight(h); });
}

QuickPanelWindow::~QuickPanelWindow()
{
    // The view goes before the window it is drawn in.
    delete m_content.data();
}

bool QuickPanelWindow::isShown() const
{
    return m_window->isVisible();
}

void QuickPanelWindow::showAt(const QRect& geometry)
{
    // An empty frame would stand where the panel could not be made.
    if (!m_content)
        return;
    m_wasActive = false;
    m_awaitingFrame = true;
    setGeometry(geometry);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
    if (m_content)
        m_content->forceActiveFocus();
    // A press outside the panel reaches us while it holds the pointer; xcb only.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTimer::singleShot(0, this, [this] {
            if (m_window->isVisible())
                m_grabsPointer = m_window->setMouseGrabEnabled(true);
        });
    }
}

void QuickPanelWindow::setGeometry(const QRect& geometry)
{
    m_window->setMinimumSize(geometry.size());
    m_window->setMaximumSize(geometry.size());
    m_window->setGeometry(geometry);
    if (m_content)
        m_content->setSize(geometry.size());
}

QRect QuickPanelWindow::geometry() const
{
    return m_window->geometry();
}

void QuickPanelWindow::close()
{
    if (m_grabsPointer) {
        m_window->setMouseGrabEnabled(false);
        m_grabsPointer = false;
    }
    m_window->hide();
    m_wasActive = false;
}

void QuickPanelWindow::closeByUser()
{
    if (!m_window->isVisible())
        return;
    close();
    emit closedByUser();
}

bool QuickPanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closeByUser();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const QPointF pos = static_cast<QMouseEvent*>(event)->position();
            if (!QRectF(QPointF(0, 0), QSizeF(m_window->size())).contains(pos)) {
                closeByUser();
                return true;
            }
        }
    }
    return PanelWindow::eventFilter(watched, event);
}
