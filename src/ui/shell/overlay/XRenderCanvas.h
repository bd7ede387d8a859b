#pragma once

#include "ui/shell/overlay/OverlayCanvas.h"

#include <QHash>
#include <QtGlobal>
#include <memory>

class QImage;
class QWindow;
struct _XDisplay;
struct _XGC;

// Frames the X server composes (the Render extension): each keycap's picture is sent once, and
// a frame is a few requests that clear the changed area and lay the pictures over it, scaled and
// faded by the server. The program neither paints nor sends pixels while keycaps move.
class XRenderCanvas final : public OverlayCanvas
{
public:
    // Null off X11, or on an X server without the Render extension, a 32-bit visual or a
    // picture format for the window's visual.
    static std::unique_ptr<XRenderCanvas> make(QWindow& window);
    ~XRenderCanvas() override;

    void draw(const QRegion& region, const VisualizerHUD& hud, const QPoint& offset) override;

private:
    using Xid = unsigned long;
    struct Uploaded
    {
        Xid pixmap = 0;
        Xid picture = 0;
        qreal scale = 1;
        int usedIn = 0;
    };

    // The visual and picture format are Xlib's (Visual*, XRenderPictFormat*).
    XRenderCanvas(QWindow& window, _XDisplay* display, void* visual, void* argb);
    Uploaded& upload(const QImage& image);
    bool target();
    void forget(Uploaded& uploaded);

    QWindow& m_window;
    _XDisplay* m_display;
    void* m_visual;
    void* m_argb;
    _XGC* m_gc = nullptr;
    // The window the picture below draws into; a new native window needs a new picture.
    Xid m_target = 0;
    Xid m_windowPicture = 0;
    QHash<qint64, Uploaded> m_uploaded;
    int m_frame = 0;
};
