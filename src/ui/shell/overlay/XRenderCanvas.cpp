#include "ui/shell/overlay/XRenderCanvas.h"

#include "ui/shell/overlay/VisualizerHUD.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWindow>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>
#include <cmath>
#include <vector>

namespace {

// Pictures kept on the server beyond the ones on screen: typing repeats its letters.
constexpr int kKeptPictures = 48;

XTransform scaling(qreal scale)
{
    const XFixed inverse = XDoubleToFixed(1 / scale);
    return {{{inverse, 0, 0}, {0, inverse, 0}, {0, 0, XDoubleToFixed(1)}}};
}

} // namespace

std::unique_ptr<XRenderCanvas> XRenderCanvas::make(QWindow& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return nullptr;
    int event = 0, error = 0;
    if (!XRenderQueryExtension(display, &event, &error))
        return nullptr;
    XVisualInfo info;
    if (!XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info))
        return nullptr;
    XRenderPictFormat* argb = XRenderFindStandardFormat(display, PictStandardARGB32);
    if (!argb)
        return nullptr;
    std::unique_ptr<XRenderCanvas> canvas(new XRenderCanvas(window, display, info.visual, argb));
    // A window whose visual the extension cannot draw on is painted by the program instead.
    if (!canvas->target())
        return nullptr;
    return canvas;
}

XRenderCanvas::XRenderCanvas(QWindow& window, _XDisplay* display, void* visual, void* argb)
    : m_window(window), m_display(display), m_visual(visual), m_argb(argb)
{}

XRenderCanvas::~XRenderCanvas()
{
    for (Uploaded& uploaded : m_uploaded)
        forget(uploaded);
    if (m_windowPicture && m_target == m_window.winId())
        XRenderFreePicture(m_display, m_windowPicture);
    if (m_gc)
        XFreeGC(m_display, m_gc);
    XFlush(m_display);
}

bool XRenderCanvas::target()
{
    const Xid window = m_window.winId();
    if (window == m_target)
        return m_windowPicture != 0;
    // The picture of an earlier native window went with it.
    m_target = window;
    m_windowPicture = 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return false;
    if (XRenderPictFormat* format = XRenderFindVisualFormat(m_display, attributes.visual))
        m_windowPicture = XRenderCreatePicture(m_display, window, format, 0, nullptr);
    return m_windowPicture != 0;
}

XRenderCanvas::Uploaded& XRenderCanvas::upload(const QImage& image)
{
    Uploaded& uploaded = m_uploaded[image.cacheKey()];
    uploaded.usedIn = m_frame;
    if (uploaded.picture)
        return uploaded;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    uploaded.pixmap = XCreatePixmap(m_display, m_target, unsigned(pixels.width()), unsigned(pixels.height()), 32);
    if (!m_gc)
        m_gc = XCreateGC(m_display, uploaded.pixmap, 0, nullptr);
    XImage* x = XCreateImage(m_display, static_cast<Visual*>(m_visual), 32, ZPixmap, 0,
                             const_cast<char*>(reinterpret_cast<const char*>(pixels.constBits())),
                             unsigned(pixels.width()), unsigned(pixels.height()), 32, int(pixels.bytesPerLine()));
    if (x) {
        // The image's own words, whatever order the server keeps.
        x->byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
        XPutImage(m_display, uploaded.pixmap, m_gc, x, 0, 0, 0, 0, unsigned(pixels.width()), unsigned(pixels.height()));
        x->data = nullptr;
        XDestroyImage(x);
    }
    uploaded.picture =
        XRenderCreatePicture(m_display, uploaded.pixmap, static_cast<XRenderPictFormat*>(m_argb), 0, nullptr);
    XRenderSetPictureFilter(m_display, uploaded.picture, FilterBilinear, nullptr, 0);
    uploaded.scale = 1;
    return uploaded;
}

void XRenderCanvas::forget(Uploaded& uploaded)
{
    if (uploaded.picture)
        XRenderFreePicture(m_display, uploaded.picture);
    if (uploaded.pixmap)
        XFreePixmap(m_display, uploaded.pixmap);
    uploaded = {};
}

void XRenderCanvas::draw(const QRegion& region, const VisualizerHUD& hud, const QPoint& offset)
{
    if (!target())
        return;
    ++m_frame;
    const qreal ratio = m_window.devicePixelRatio();
    std::vector<XRectangle> rects;
    for (const QRect& rect : region) {
        const QRect device(
            QPoint(int(std::floor(rect.left() * ratio)), int(std::floor(rect.top() * ratio))),
            QPoint(int(std::ceil((rect.right() + 1) * ratio)) - 1, int(std::ceil((rect.bottom() + 1) * ratio)) - 1));
        rects.push_back({short(device.x()), short(device.y()), (unsigned short)(device.width()),
                         (unsigned short)(device.height())});
    }
    XRenderSetPictureClipRectangles(m_display, m_windowPicture, 0, 0, rects.data(), int(rects.size()));
    const XRenderColor clear{0, 0, 0, 0};
    XRenderFillRectangles(m_display, PictOpSrc, m_windowPicture, &clear, rects.data(), int(rects.size()));

    for (const VisualizerHUD::Sprite& sprite : hud.sprites(region.translated(-offset))) {
        Uploaded& uploaded = upload(sprite.picture);
        if (sprite.scale != uploaded.scale) {
            XTransform transform = scaling(sprite.scale);
            XRenderSetPictureTransform(m_display, uploaded.picture, &transform);
            uploaded.scale = sprite.scale;
        }
        Xid mask = 0;
        if (sprite.opacity < 1) {
            const XRenderColor alpha{0, 0, 0, (unsigned short)std::lround(sprite.opacity * 0xffff)};
            mask = XRenderCreateSolidFill(m_display, &alpha);
        }
        const QPointF at = (sprite.at + offset) * ratio;
        const QSizeF size = QSizeF(sprite.picture.size()) * sprite.scale;
        XRenderComposite(m_display, PictOpOver, uploaded.picture, mask, m_windowPicture, 0, 0, 0, 0,
                         int(std::lround(at.x())), int(std::lround(at.y())), unsigned(std::ceil(size.width())),
                         unsigned(std::ceil(size.height())));
        if (mask)
            XRenderFreePicture(m_display, mask);
    }
    if (m_uploaded.size() > kKeptPictures) {
        for (auto it = m_uploaded.begin(); it != m_uploaded.end();) {
            if (it->usedIn == m_frame) {
                ++it;
                continue;
            }
            forget(*it);
            it = m_uploaded.erase(it);
        }
    }
    XFlush(m_display);
}
