#pragma once

#include <QObject>
#include <QRect>

// The window that stands in for the status item's popover: frameless, on top, placed by the
// controller. It closes itself on focus loss, Escape or a click outside and says so.
class PanelWindow : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isShown() const = 0;
    // Shows (or moves) the window at `geometry` and takes the keyboard focus.
    virtual void showAt(const QRect& geometry) = 0;
    virtual void setGeometry(const QRect& geometry) = 0;
    virtual QRect geometry() const = 0;
    virtual void close() = 0;

signals:
    // The window closed itself: focus moved away, Escape, or a press outside it.
    void closedByUser();
    // The first frame after showing is on screen.
    void drawn();
};
