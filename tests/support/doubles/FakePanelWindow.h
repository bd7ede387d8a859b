#pragma once

#include "ui/shell/tray/PanelWindow.h"

// A panel window that shows where it is told and closes when its focus goes.
class FakePanelWindow final : public PanelWindow
{
public:
    bool isShown() const override { return shown; }
    void showAt(const QRect& g) override
    {
        shown = true;
        rect = g;
        ++shows;
    }
    void setGeometry(const QRect& g) override { rect = g; }
    QRect geometry() const override { return rect; }
    void close() override { shown = false; }
    // Focus went elsewhere: the window closes itself.
    void loseFocus()
    {
        shown = false;
        emit closedByUser();
    }

    bool shown = false;
    QRect rect;
    int shows = 0;
};
