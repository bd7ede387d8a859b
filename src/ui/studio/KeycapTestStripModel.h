#pragma once

#include "core/input/KeyTables.h"

#include <QAbstractListModel>
#include <QString>
#include <array>
#include <cstdint>

class MainQueue;
class SoundEngine;

// The row of test keys under the tuner: each cap plays its key's sound of the main kit (with the
// active mix and the kit's tuning) and is drawn pressed for a moment.
class KeycapTestStripModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int pressedIndex READ pressedIndex NOTIFY pressedIndexChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, KeyCodeRole, WidthRole, SpokenNameRole };

    struct Key
    {
        const char* label;
        KeyCode keyCode;
        double width;
        // What a screen reader says for the cap.
        const char* spokenName;
    };
    static const std::array<Key, 7> kKeys;
    // How long a cap stays down before it springs back.
    static constexpr double kReleaseDelay = 0.05;

    // Without a main queue a cap springs back at once.
    KeycapTestStripModel(SoundEngine& engine, MainQueue* mainQueue, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // -1 when no cap is drawn pressed.
    int pressedIndex() const { return m_pressedIndex; }
    Q_INVOKABLE void press(int index);

signals:
    void pressedIndexChanged();

private:
    void setPressedIndex(int index);

    SoundEngine& m_engine;
    MainQueue* m_mainQueue;
    int m_pressedIndex = -1;
    // Only the release booked by the latest press clears the cap.
    uint64_t m_pressGeneration = 0;
};
