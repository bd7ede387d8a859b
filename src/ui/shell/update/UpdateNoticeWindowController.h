#pragma once

#include "ui/shell/WindowPlacement.h"
#include "ui/shell/update/UpdateNoticeModel.h"

#include <QObject>
#include <memory>

class DesktopServices;
class QQuickWindow;
class UpdateChecker;

// Shows the update checker's results in a small window of its own, made on the first one: every
// newer version found, and, for a check the user asked for, also "up to date" and a failure.
class UpdateNoticeWindowController final : public QObject
{
    Q_OBJECT

public:
    UpdateNoticeWindowController(UpdateChecker& updater, DesktopServices& desktop, QObject* parent = nullptr);
    ~UpdateNoticeWindowController() override;

    void setScreenArea(WindowPlacement::ScreenArea area) { m_screenArea = std::move(area); }
    UpdateNoticeModel& model() { return m_model; }
    // Null until a result shows.
    QQuickWindow* window() const { return m_window.get(); }

private:
    void show(bool takeFocus);

    UpdateNoticeModel m_model;
    std::unique_ptr<QQuickWindow> m_window;
    WindowPlacement::ScreenArea m_screenArea;
    bool m_placed = false;
};
