#pragma once

#include "ui/settings/SettingsPage.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// What the status icon's controller, the panel's pages and the delegate share: the page the
// panel shows, why Sonvyl is asleep, and the ways out of the panel, which the delegate fills.
class MenuPanelModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pageName READ pageName NOTIFY pageChanged)
    Q_PROPERTY(QString sleepReason READ sleepReasonText NOTIFY sleepReasonChanged)
    Q_PROPERTY(bool sleeping READ sleeping NOTIFY sleepReasonChanged)

public:
    enum class Page { main, kits, mixes };

    explicit MenuPanelModel(QObject* parent = nullptr);

    Page page() const { return m_page; }
    void setPage(Page page);
    QString pageName() const;
    // "main", "kits" or "mixes"; any other text is ignored.
    Q_INVOKABLE void setPageName(const QString& name);

    const std::optional<QString>& sleepReason() const { return m_sleepReason; }
    void setSleepReason(const std::optional<QString>& reason);
    QString sleepReasonText() const { return m_sleepReason.value_or(QString()); }
    bool sleeping() const { return m_sleepReason.has_value(); }

    std::function<void(SettingsPage)> onOpenPage;
    std::function<void()> onOpenSettings;
    std::function<void()> onRequestPermission;
    std::function<void()> onDismiss;

    // Leaving the panel: close it first, then go on. A callback that is not set is skipped.
    void dismissThen(const std::function<void()>& next);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void requestPermission();
    void openPage(SettingsPage page);
    // A page by its raw value ("create", "mix"...); an unknown one only closes the panel.
    Q_INVOKABLE void openPageNamed(const QString& rawValue);
    Q_INVOKABLE void dismiss();

signals:
    void pageChanged();
    void sleepReasonChanged();

private:
    Page m_page = Page::main;
    std::optional<QString> m_sleepReason;
};
