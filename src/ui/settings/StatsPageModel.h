#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <vector>

class Preferences;
class SettingsStore;
class StudioContext;
class TypingMonitor;
struct SettingsServices;

// One row of figure cards (Best, Average, Accuracy or Keystrokes, Dings, Clicks).
class StatsCardList final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { TitleRole = Qt::UserRole + 1, ValueRole, UnitRole, AccentIndexRole, InfoRole, DimmedRole };
    struct Card
    {
        QString title;
        QString value;
        QString unit;
        int accentIndex = 0;
        QString info;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Card>& cards() const { return m_cards; }
    // Same titles in the same order: only the changed values are announced.
    void update(std::vector<Card> cards);

private:
    std::vector<Card> m_cards;
};

// The statistics section: the live card's figures, the speed and counter cards and the reset.
// Everything it shows is formatted here from the store and the typing monitor, and re-read
// whenever either announces a change.
class StatsPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(bool hasFigures READ hasFigures NOTIFY liveChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    Q_PROPERTY(int liveWPM READ liveWPM NOTIFY liveChanged)
    Q_PROPERTY(QString liveAccuracyText READ liveAccuracyText NOTIFY liveChanged)
    Q_PROPERTY(QString liveCaption READ liveCaption NOTIFY liveChanged)
    Q_PROPERTY(float barFraction READ barFraction NOTIFY liveChanged)
    Q_PROPERTY(QObject* speedCards READ speedCards CONSTANT)
    Q_PROPERTY(QObject* counterCards READ counterCards CONSTANT)
    Q_PROPERTY(QString burstInfo READ burstInfo CONSTANT)

public:
    static const QString kBurstInfo;

    StatsPageModel(StudioContext& context, const SettingsServices& services, QObject* parent = nullptr);
    // For tests, and for anything that has the two without a context.
    StatsPageModel(SettingsStore& settings, TypingMonitor& typing, QObject* parent = nullptr);

    SettingsStore* settings() const { return &m_settings; }
    Preferences* preferences() const;
    bool hasFigures() const { return m_hasFigures; }
    bool live() const { return m_live; }
    int liveWPM() const { return m_liveWPM; }
    QString liveAccuracyText() const { return m_liveAccuracyText; }
    QString liveCaption() const { return m_liveCaption; }
    float barFraction() const { return m_barFraction; }
    StatsCardList* speedCards() const { return m_speedCards; }
    StatsCardList* counterCards() const { return m_counterCards; }
    QString burstInfo() const { return kBurstInfo; }

    Q_INVOKABLE float barWidth(float trackWidth) const;
    // "Reset all stats" clears the seven counters at once.
    Q_INVOKABLE void reset();

signals:
    void liveChanged();

private:
    void refreshLive();
    void refreshCards();

    SettingsStore& m_settings;
    TypingMonitor& m_typing;
    StatsCardList* m_speedCards;
    StatsCardList* m_counterCards;
    bool m_hasFigures = false;
    bool m_live = false;
    int m_liveWPM = 0;
    double m_liveWPMValue = 0;
    QString m_liveAccuracyText;
    QString m_liveCaption;
    float m_barFraction = 0;
};
