#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <vector>

class MainQueue;
class Preferences;
class SettingsStore;
struct AppServices;
class TypingMonitor;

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
// Everything it shows is formatted here from the store and the typing monitor, re-read once per
// turn of the main queue after either announces a change (a key changes several figures one
// after another), and each figure announced only when its text changes.
//
// The live card's speed counts up to each new figure and its bar grows to the new width, both
// eased out over 0.25 s, in whole steps: each step is timed for the moment the shown number or
// the bar's whole-pixel width changes, and the first falls with the change that began the count,
// so a change of one wpm draws no frame of its own.
class StatsPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(bool hasFigures READ hasFigures NOTIFY hasFiguresChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    Q_PROPERTY(int liveWPM READ liveWPM NOTIFY liveWPMChanged)
    Q_PROPERTY(QString liveAccuracyText READ liveAccuracyText NOTIFY liveAccuracyTextChanged)
    Q_PROPERTY(QString liveCaption READ liveCaption NOTIFY liveCaptionChanged)
    Q_PROPERTY(float barFraction READ barFraction NOTIFY barFractionChanged)
    Q_PROPERTY(int shownWPM READ shownWPM NOTIFY shownWPMChanged)
    Q_PROPERTY(float trackWidth READ trackWidth WRITE setTrackWidth NOTIFY trackWidthChanged)
    Q_PROPERTY(int barPixels READ barPixels NOTIFY barPixelsChanged)
    Q_PROPERTY(QObject* speedCards READ speedCards CONSTANT)
    Q_PROPERTY(QObject* counterCards READ counterCards CONSTANT)
    Q_PROPERTY(QString burstInfo READ burstInfo CONSTANT)

public:
    static const QString kBurstInfo;
    static constexpr double kCountUpSeconds = 0.25;
    // Steps closer than a display's frame are drawn as one.
    static constexpr double kShortestStep = 1.0 / 60.0;

    explicit StatsPageModel(const AppServices& services, QObject* parent = nullptr);
    // For tests, and for anything that has the two without a context. Without a queue every
    // change is read at once and shown without counting up.
    StatsPageModel(SettingsStore& settings, TypingMonitor& typing, MainQueue* queue = nullptr,
                   QObject* parent = nullptr);

    SettingsStore* settings() const { return &m_settings; }
    Preferences* preferences() const;
    bool hasFigures() const { return m_hasFigures; }
    bool live() const { return m_live; }
    int liveWPM() const { return m_liveWPM; }
    QString liveAccuracyText() const { return m_liveAccuracyText; }
    QString liveCaption() const { return m_liveCaption; }
    float barFraction() const { return m_barFraction; }
    // The figure the speed shows on its way to `liveWPM`.
    int shownWPM() const { return m_number.shown; }
    float trackWidth() const { return m_trackWidth; }
    // The bar's track width, from the view: the bar's full width follows it without easing.
    void setTrackWidth(float width);
    // The bar's filled width in whole pixels, on its way to the width `liveWPM` fills.
    int barPixels() const { return m_bar.shown; }
    StatsCardList* speedCards() const { return m_speedCards; }
    StatsCardList* counterCards() const { return m_counterCards; }
    QString burstInfo() const { return kBurstInfo; }

    // "Reset all stats" clears the seven counters at once.
    Q_INVOKABLE void reset();

signals:
    void hasFiguresChanged();
    void liveChanged();
    void liveWPMChanged();
    void liveAccuracyTextChanged();
    void liveCaptionChanged();
    void barFractionChanged();
    void shownWPMChanged();
    void trackWidthChanged();
    void barPixelsChanged();

private:
    // One eased figure: where its count-up started, where it goes, and what it shows now.
    struct Eased
    {
        double from = 0;
        double to = 0;
        int shown = 0;
        double at(double eased) const { return from + (to - from) * eased; }
        // The whole value shown at that point of the easing.
        int showing(double eased) const;
        // The point of the easing at which the shown value next changes; 1 when it shows its
        // last value.
        double nextChange() const;
    };

    void scheduleRefresh(bool cards);
    void refreshLive();
    void refreshCards();
    int targetBarPixels() const;
    // Counts both figures up from where they stand now to their targets.
    void countUp(int wpm, int barPixels);
    void step();
    void show(Eased& figure, int value, void (StatsPageModel::*changed)());

    SettingsStore& m_settings;
    TypingMonitor& m_typing;
    MainQueue* m_queue;
    StatsCardList* m_speedCards;
    StatsCardList* m_counterCards;
    // What a refresh queued for this turn re-reads.
    bool m_liveDue = false;
    bool m_cardsDue = false;
    bool m_hasFigures = false;
    bool m_live = false;
    int m_liveWPM = 0;
    double m_liveWPMValue = 0;
    QString m_liveAccuracyText;
    QString m_liveCaption;
    float m_barFraction = 0;
    float m_trackWidth = 0;
    Eased m_number;
    Eased m_bar;
    double m_countUpStart = 0;
    bool m_counting = false;
    // A step queued for an earlier count-up does nothing.
    int m_countUpRun = 0;
};
