#include "ui/shell/overlay/QuickOverlay.h"

#include "ui/shell/overlay/VisualizerModel.h"
#include "ui/shell/style/UiEngine.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimerEvent>
#include <X11/Xlib.h>

// The overlay's window: its update requests go through the frame clock.
class OverlayWindow final : public QQuickWindow
{
public:
    OverlayFrameClock* clock = nullptr;

    // Draws a frame now, as an update request would.
    void drawFrame()
    {
        QEvent request(QEvent::UpdateRequest);
        QQuickWindow::event(&request);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && clock && clock->deferFrame())
            return true;
        return QQuickWindow::event(event);
    }
};

OverlayFrameClock::OverlayFrameClock(OverlayWindow* window) : m_window(window)
{
    m_window->clock = this;
    install();
}

OverlayFrameClock::~OverlayFrameClock()
{
    m_window->clock = nullptr;
    uninstall();
}

void OverlayFrameClock::setKeycaps(bool any)
{
    m_keycaps = any;
    // The last keycap's exit still plays at the overlay's rate.
    if (any || !isRunning())
        setSlow(any);
}

void OverlayFrameClock::setSlow(bool slow)
{
    if (slow == m_slow)
        return;
    m_slow = slow;
    if (m_tick.isActive())
        m_tick.start(interval(), Qt::PreciseTimer, this);
}

bool OverlayFrameClock::deferFrame()
{
    // With nothing animating, a new keycap shows at once; while the clock ticks, its frame is
    // the next tick's.
    if (m_tick.isActive() && m_sinceFrame.isValid() && m_sinceFrame.elapsed() < interval()) {
        m_framePending = true;
        return true;
    }
    m_framePending = false;
    m_sinceFrame.start();
    return false;
}

void OverlayFrameClock::start()
{
    QAnimationDriver::start();
    m_tick.start(interval(), Qt::PreciseTimer, this);
}

void OverlayFrameClock::stop()
{
    m_tick.stop();
    QAnimationDriver::stop();
    if (!m_keycaps)
        m_slow = false;
    if (m_framePending) {
        m_framePending = false;
        m_window->requestUpdate();
    }
}

void OverlayFrameClock::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_tick.timerId()) {
        QAnimationDriver::timerEvent(event);
        return;
    }
    advance();
    if (m_framePending) {
        m_framePending = false;
        m_sinceFrame.start();
        m_window->drawFrame();
    }
}

QuickOverlayPlatform::QuickOverlayPlatform(QObject* parent) : OverlayPlatform(parent)
{
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::primaryScreenChanged, this, &OverlayPlatform::screensChanged);
    connect(app, &QGuiApplication::screenRemoved, this, &OverlayPlatform::screensChanged);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit screensChanged();
    });
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void QuickOverlayPlatform::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &OverlayPlatform::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &OverlayPlatform::screensChanged);
}

std::optional<QRect> QuickOverlayPlatform::primaryArea() const
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return std::nullopt;
}

std::unique_ptr<OverlaySurface> QuickOverlayPlatform::makeSurface(VisualizerModel& model)
{
    return std::make_unique<QuickOverlaySurface>(model);
}

QRect OverlayGeometry::windowRect(const QRect& area, const QRectF& row, bool composited)
{
    if (composited)
        return area;
    QRect band = row.toAlignedRect().translated(area.topLeft());
    band.adjust(-kBandMargin, -kBandMargin, kBandMargin, kBandMargin);
    band = band.intersected(area);
    // X11 has no empty window; the caller hides the window while there is no row.
    return band.isEmpty() ? QRect(area.topLeft(), QSize(1, 1)) : band;
}

bool compositorRunning()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return true;
    QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    Atom atom = XInternAtom(display, name.constData(), False);
    return atom != None && XGetSelectionOwner(display, atom) != None;
}

QuickOverlaySurface::QuickOverlaySurface(VisualizerModel& model) : m_model(model)
{
    UiEngine::shared();
    m_window = new OverlayWindow;
    m_window->setObjectName(QStringLiteral("sonvyl.overlay"));
    m_window->setTitle(QStringLiteral("Sonvyl overlay"));
    // Unmanaged (override-redirect): on every workspace, never focused, no taskbar entry; an
    // empty input shape lets every click through to the window below.
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                       Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint | Qt::X11BypassWindowManagerHint);
    QSurfaceFormat format = m_window->format();
    format.setAlphaBufferSize(8);
    m_window->setFormat(format);
    m_window->setColor(Qt::transparent);

    QObject* object = UiEngine::create(QUrl(QStringLiteral("qrc:/Sonvyl/Shell/VisualizerHUD.qml")),
                                       {{QStringLiteral("model"), QVariant::fromValue(&model)}}, "overlay");
    m_hud = qobject_cast<QQuickItem*>(object);
    if (!m_hud) {
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(m_hud, QQmlEngine::CppOwnership);
    m_hud->setParentItem(m_window->contentItem());
    QQmlProperty(m_hud, QStringLiteral("rowRect")).connectNotifySignal(this, SLOT(layout()));
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        m_clock = std::make_unique<OverlayFrameClock>(m_window);
    connect(&model, &VisualizerModel::countChanged, this, &QuickOverlaySurface::chipsChanged);
}

QuickOverlaySurface::~QuickOverlaySurface()
{
    m_clock.reset();
    delete m_hud;
    if (m_window)
        m_window->hide();
    delete m_window;
}

void QuickOverlaySurface::present(const QRect& area)
{
    m_area = area;
    m_composited = compositorRunning();
    if (m_hud)
        m_hud->setSize(area.size());
    layout();
    if (m_window->isVisible())
        m_window->raise();
}

QQuickWindow* QuickOverlaySurface::window() const
{
    return m_window;
}

void QuickOverlaySurface::chipsChanged()
{
    bool hasChips = m_model.rowCount() > 0;
    if (m_clock)
        m_clock->setKeycaps(hasChips);
    if (hasChips && !m_hadChips) {
        // A compositor may have come or gone since the last keycap.
        m_composited = compositorRunning();
        layout();
        if (m_window->isVisible())
            m_window->raise();
    }
    m_hadChips = hasChips;
    if (!hasChips && !m_composited)
        layout();
}

void QuickOverlaySurface::layout()
{
    if (!m_window || m_area.isEmpty())
        return;
    QRectF row = m_hud ? m_hud->property("rowRect").toRectF() : QRectF();
    QRect rect = OverlayGeometry::windowRect(m_area, row, m_composited);
    if (!m_composited && (m_model.rowCount() == 0 || row.isEmpty())) {
        // Parked off the screen rather than hidden: the row lays itself out only in a window
        // that renders, and it tells where the band goes.
        rect = QRect(m_area.topLeft() - QPoint(OverlayGeometry::kParkedOffset, OverlayGeometry::kParkedOffset),
                     QSize(1, 1));
    }
    if (m_window->geometry() != rect)
        m_window->setGeometry(rect);
    if (m_hud)
        m_hud->setPosition(QPointF(m_area.topLeft() - rect.topLeft()));
    if (!m_window->isVisible()) {
        m_window->show();
        m_window->raise();
    }
}
