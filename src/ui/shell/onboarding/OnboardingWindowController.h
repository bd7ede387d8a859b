#pragma once

#include "ui/shell/WindowPlacement.h"
#include "ui/shell/onboarding/OnboardingModel.h"

#include <QObject>
#include <functional>
#include <memory>

class QQuickWindow;

// The onboarding window: made once, kept when closed, shown again by the delegate. Every close,
// by Done or by the window's close button, runs onFinish.
class OnboardingWindowController final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWidth = 470;
    static constexpr int kHeight = 570;

    explicit OnboardingWindowController(OnboardingModel::Environment environment, QObject* parent = nullptr);
    ~OnboardingWindowController() override;

    // Brings the window to the front with the keyboard focus, on its step of this moment.
    void show();
    void close();
    void setOnFinish(std::function<void()> onFinish) { m_onFinish = std::move(onFinish); }
    // Where it opens; the screen's own available area unless set.
    void setScreenArea(WindowPlacement::ScreenArea area) { m_screenArea = std::move(area); }

    OnboardingModel& model() { return m_model; }
    QQuickWindow* window() const { return m_window; }

private slots:
    void closed();

private:
    OnboardingModel m_model;
    QQuickWindow* m_window = nullptr;
    std::function<void()> m_onFinish;
    WindowPlacement::ScreenArea m_screenArea;
    bool m_placed = false;
};
