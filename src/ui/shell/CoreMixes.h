#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// The stored mixes (id and name, in the store's order) as a list model.
class CoreMixList final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a property of CoreMixes")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
    };

    explicit CoreMixList(SettingsStore& settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void reload();

    SettingsStore& m_settings;
    int m_count = 0;
};

// The settings store's mixes, which are not Qt properties there, as QML sees them: the list,
// the active mix's id ("" for none) and its name.
class CoreMixes final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the desktop shell over the settings store")
    Q_PROPERTY(CoreMixList* mixes READ mixes CONSTANT)
    Q_PROPERTY(QString activeMixId READ activeMixId WRITE setActiveMixId NOTIFY activeMixIdChanged)
    Q_PROPERTY(QString activeMixName READ activeMixName NOTIFY activeMixNameChanged)

public:
    explicit CoreMixes(SettingsStore& settings, QObject* parent = nullptr);

    CoreMixList* mixes() { return &m_mixes; }
    QString activeMixId() const;
    // "" turns the mix off.
    void setActiveMixId(const QString& id);
    QString activeMixName() const;

signals:
    void activeMixIdChanged();
    void activeMixNameChanged();

private:
    SettingsStore& m_settings;
    CoreMixList m_mixes;
};
