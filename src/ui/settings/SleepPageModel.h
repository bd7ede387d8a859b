#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <array>

class Preferences;
class SettingsStore;
struct AppServices;

// The four sleep triggers, in the order the sleep monitor tests them; each title is the very
// reason it reports, so the panel's "Sleeping · " line repeats the row.
class SleepTriggerList final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { SymbolRole = Qt::UserRole + 1, TitleRole, CheckedRole };
    struct Trigger
    {
        const char* symbol;
        const char* title;
        bool (Preferences::*get)() const;
        void (Preferences::*set)(bool);
        void (Preferences::*changed)();
    };
    static const std::array<Trigger, 4> kTriggers;

    explicit SleepTriggerList(SettingsStore& settings, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Writes only that row's trigger.
    Q_INVOKABLE void setChecked(int row, bool checked);

private:
    SettingsStore& m_settings;
};

// The sleep section of the behaviour page: its switch and volume bind straight to the store.
class SleepPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(QObject* triggers READ triggers CONSTANT)

public:
    explicit SleepPageModel(const AppServices& services, QObject* parent = nullptr);
    explicit SleepPageModel(SettingsStore& settings, QObject* parent = nullptr);

    SettingsStore* settings() const { return &m_settings; }
    Preferences* preferences() const;
    SleepTriggerList* triggers() const { return m_triggers; }

private:
    SettingsStore& m_settings;
    SleepTriggerList* m_triggers;
};
