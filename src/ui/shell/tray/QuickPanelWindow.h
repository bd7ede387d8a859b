#pragma once

#include "ui/shell/tray/PanelWindow.h"

#include <QPointer>
#include <memory>

class MenuBarController;
class QQuickItem;
class QQuickWindow;

// The panel on the desktop: a frameless, always-on-top Qt Quick window holding MenuPanel. It
// closes itself when it loses the focus, on Escape, and (on X11, where it holds the pointer
// while shown) on a press outside it.
class QuickPanelWindow final : public PanelWindow
{
    Q_OBJECT

public:
    explicit QuickPanelWindow(MenuBarController& controller, QObject* parent = nullptr);
    ~QuickPanelWindow() override;

    bool isShown() const override;
    void showAt(const QRect& geometry) override;
    void setGeometry(const QRect& geometry) override;
    QRect geometry() const override;
    void close() override;

    QQuickWindow* window() const { return m_window.get(); }
    // Why the view could not be made, if it could not.
    QString errors() const { return m_errors; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeByUser();

    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_content;
    QString m_errors;
    bool m_wasActive = false;
    bool m_grabsPointer = false;
    bool m_awaitingFrame = false;
};
