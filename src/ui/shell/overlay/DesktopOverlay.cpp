#include "ui/shell/overlay/DesktopOverlay.h"

#include "platform/Clock.h"
#include "ui/shell/overlay/BackingStoreCanvas.h"
#include "ui/shell/overlay/VisualizerHUD.h"
#include "ui/shell/overlay/VisualizerModel.h"
#include "ui/shell/overlay/XRenderCanvas.h"
#include "ui/shell/style/UiEngine.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>
#include <X11/Xlib.h>

// The overlay's native window; its frames go to the X server's compositing where it has it,
// else through a backing store.
class OverlayWindow final : public QWindow
{
public:
    explicit OverlayWindow(DesktopOverlaySurface& surface) : m_surface(surface)
    {
        setSurfaceType(QSurface::RasterSurface);
    }

    // Draws `region` (window coordinates) with the keycaps, the HUD's origin at `offset`.
    void paint(const QRegion& region, const QPoint& offset)
    {
        if (!isExposed() || region.isEmpty())
            return;
        if (!m_canvas) {
            m_canvas = XRenderCanvas::make(*this);
            if (!m_canvas)
                m_canvas = std::make_unique<BackingStoreCanvas>(*this);
        }
        m_canvas->draw(region, m_surface.hud(), offset);
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed())
            m_surface.drawAll();
    }

private:
    DesktopOverlaySurface& m_surface;
    // Goes before the native window does.
    std::unique_ptr<OverlayCanvas> m_canvas;
};

DesktopOverlayPlatform::DesktopOverlayPlatform(QObject* parent) : DesktopOverlayPlatform(SystemClock::shared(), parent)
{}

DesktopOverlayPlatform::DesktopOverlayPlatform(Clock& clock, QObject* parent) : OverlayPlatform(parent), m_clock(clock)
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

void DesktopOverlayPlatform::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &OverlayPlatform::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &OverlayPlatform::screensChanged);
}

std::optional<QRect> DesktopOverlayPlatform::primaryArea() const
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return std::nullopt;
}

std::unique_ptr<OverlaySurface> DesktopOverlayPlatform::makeSurface(VisualizerModel& model)
{
    return std::make_unique<DesktopOverlaySurface>(model, m_clock);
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

DesktopOverlaySurface::DesktopOverlaySurface(VisualizerModel& model, Clock& clock)
    : m_model(model), m_hud(std::make_unique<VisualizerHUD>(model, UiEngine::themeStore(), clock)),
      m_window(std::make_unique<OverlayWindow>(*this))
{
    m_window->setObjectName(QStringLiteral("sonvyl.overlay"));
    m_window->setTitle(QStringLiteral("Sonvyl overlay"));
    // Unmanaged (override-redirect): on every workspace, never focused, no taskbar entry; an
    // empty input shape lets every click through to the window below.
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                       Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint | Qt::X11BypassWindowManagerHint);
    QSurfaceFormat format = m_window->format();
    format.setAlphaBufferSize(8);
    m_window->setFormat(format);
    connect(m_hud.get(), &VisualizerHUD::changed, this, &DesktopOverlaySurface::changed);
}

DesktopOverlaySurface::~DesktopOverlaySurface()
{
    m_tick.stop();
    m_window->hide();
    m_window.reset();
}

void DesktopOverlaySurface::present(const QRect& area)
{
    m_area = area;
    m_composited = compositorRunning();
    m_hud->setDevicePixelRatio(m_window->devicePixelRatio());
    m_hud->setSize(area.size());
    layout();
    if (m_window->isVisible())
        m_window->raise();
}

QWindow* DesktopOverlaySurface::window() const
{
    return m_window.get();
}

void DesktopOverlaySurface::changed()
{
    const bool hasChips = m_model.rowCount() > 0;
    if (hasChips && !m_hadChips && !m_area.isEmpty()) {
        // A compositor may have come or gone since the last keycap.
        m_composited = compositorRunning();
        if (m_window->isVisible())
            m_window->raise();
    }
    m_hadChips = hasChips;
    layout();
    // A new keycap starts invisible: its first frame worth drawing is one frame on.
    if (!m_tick.isActive())
        m_tick.start(kFrameInterval, Qt::PreciseTimer, this);
}

void DesktopOverlaySurface::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_tick.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    drawFrame();
    if (!m_hud->moving()) {
        m_tick.stop();
        // The band shrinks back to the row once nothing moves.
        layout();
    }
}

QPoint DesktopOverlaySurface::offset() const
{
    return m_area.topLeft() - m_window->geometry().topLeft();
}

void DesktopOverlaySurface::drawFrame()
{
    const QRegion dirty = m_hud->advance();
    if (dirty.isEmpty() || !m_window->isExposed())
        return;
    m_window->paint(dirty.translated(offset()), offset());
    emit frameDrawn();
}

void DesktopOverlaySurface::drawAll()
{
    m_hud->advance();
    m_window->paint(QRegion(QRect(QPoint(), m_window->size())), offset());
    emit frameDrawn();
}

void DesktopOverlaySurface::layout()
{
    if (m_area.isEmpty())
        return;
    QRect rect = OverlayGeometry::windowRect(m_area, m_hud->extent(), m_composited);
    if (!m_composited && m_hud->keycapCount() == 0) {
        // Parked off the screen rather than hidden, so the window is not made anew for every
        // keycap after a pause.
        rect = QRect(m_area.topLeft() - QPoint(OverlayGeometry::kParkedOffset, OverlayGeometry::kParkedOffset),
                     QSize(1, 1));
    }
    if (m_window->geometry() != rect) {
        m_window->setGeometry(rect);
        if (m_window->isExposed())
            drawAll();
    }
    if (!m_window->isVisible()) {
        m_window->show();
        m_window->raise();
    }
}
