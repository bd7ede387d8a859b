#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <vector>

class Clock;
class MainQueue;
class SettingsStore;

// The keystroke overlay's keycaps: key-downs and key-ups become at most six chips, each leaving
// 1.4 s after its key; modifiers held down fold into one shortcut chip. Rows are inserted and
// removed one by one (never a reset) so that every keycap animates on its own. Main thread only.
class VisualizerModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(float capSize READ capSize NOTIFY capSizeChanged)
    Q_PROPERTY(QString position READ position NOTIFY positionChanged)

public:
    static constexpr int kMaxChips = 6;
    static constexpr double kChipLifetime = 1.4;

    struct Chip
    {
        std::uint64_t id = 0;
        QString label;
        bool isShortcut = false;
        double expires = 0;

        bool operator==(const Chip& other) const
        {
            return id == other.id && label == other.label && isShortcut == other.isShortcut;
        }
    };

    enum Role { IdRole = Qt::UserRole + 1, LabelRole, IsShortcutRole };

    VisualizerModel(SettingsStore& settings, MainQueue& mainQueue, Clock& clock, QObject* parent = nullptr);
    ~VisualizerModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void handle(std::int64_t keyCode, bool isDown);
    // Forgets every chip and every held modifier (the overlay was turned off).
    void clear();

    const std::vector<Chip>& chips() const { return m_chips; }
    const std::vector<std::int64_t>& heldModifiers() const { return m_held; }

    // The keycap height for a size setting, and the row's corner for a position setting.
    static float capSizeFor(const QString& size);
    // The chip of `keyCode` pressed with `heldModifiers`: "Ctrl+Super+K", or the key's label alone.
    static QString shortcutLabel(const std::vector<std::int64_t>& heldModifiers, std::int64_t keyCode);
    static QString positionFor(const QString& position);
    float capSize() const;
    QString position() const;

signals:
    void countChanged();
    void capSizeChanged();
    void positionChanged();

private:
    void add(QString label, bool isShortcut);
    void appendCapped(Chip chip);
    void removeChip(std::uint64_t id);
    void removeExpired();
    void scheduleRemoval();

    SettingsStore& m_settings;
    MainQueue& m_mainQueue;
    Clock& m_clock;
    std::vector<Chip> m_chips;
    std::vector<std::int64_t> m_held;
    std::uint64_t m_nextId = 1;
    // One removal is pending at a time, for the oldest chip; later ones follow it.
    bool m_removalPending = false;
};
