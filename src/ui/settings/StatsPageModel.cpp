#include "ui/settings/StatsPageModel.h"

#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "ui/settings/CompactNumber.h"
#include "ui/settings/StatsFormat.h"
#include "ui/studio/StudioContext.h"

#include <QLocale>

const QString StatsPageModel::kBurstInfo =
    QStringLiteral("Speed and accuracy for the burst of typing you just did, measured from key timing alone. A burst "
                   "ends after four seconds without typing. Accuracy here is how rarely you reach for backspace.");

int StatsCardList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant StatsCardList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card& card = m_cards[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return card.title;
    case ValueRole:
        return card.value;
    case UnitRole:
        return card.unit;
    case AccentIndexRole:
        return card.accentIndex;
    case InfoRole:
        return card.info;
    case DimmedRole:
        return card.value == QLatin1String("0");
    default:
        return {};
    }
}

QHash<int, QByteArray> StatsCardList::roleNames() const
{
    return {{TitleRole, "title"}, {ValueRole, "value"},  {UnitRole, "unit"}, {AccentIndexRole, "accentIndex"},
            {InfoRole, "info"},   {DimmedRole, "dimmed"}};
}

void StatsCardList::update(std::vector<Card> cards)
{
    if (cards.size() != m_cards.size()) {
        beginResetModel();
        m_cards = std::move(cards);
        endResetModel();
        return;
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].value == m_cards[i].value)
            continue;
        m_cards[i] = std::move(cards[i]);
        const QModelIndex at = index(int(i));
        emit dataChanged(at, at, {ValueRole, DimmedRole});
    }
}

StatsPageModel::StatsPageModel(StudioContext& context, const SettingsServices&, QObject* parent)
    : StatsPageModel(context.settings(), context.typing(), parent)
{}

StatsPageModel::StatsPageModel(SettingsStore& settings, TypingMonitor& typing, QObject* parent)
    : QObject(parent), m_settings(settings), m_typing(typing), m_speedCards(new StatsCardList(this)),
      m_counterCards(new StatsCardList(this))
{
    refreshLive();
    refreshCards();
    for (auto signal :
         {&TypingMonitor::isTypingChanged, &TypingMonitor::liveWPMChanged, &TypingMonitor::sessionAccuracyChanged,
          &TypingMonitor::sessionKeystrokesChanged, &TypingMonitor::lastWPMChanged, &TypingMonitor::lastAccuracyChanged,
          &TypingMonitor::lastKeystrokesChanged})
        connect(&m_typing, signal, this, &StatsPageModel::refreshLive);
    connect(&m_settings.typingStats(), &TypingStats::changed, this, &StatsPageModel::refreshCards);
}

void StatsPageModel::refreshLive()
{
    const bool live = m_typing.isTyping() && m_typing.liveWPM() > 0;
    const double wpm = live ? m_typing.liveWPM() : m_typing.lastWPM();
    const double accuracy = live ? m_typing.sessionAccuracy() : m_typing.lastAccuracy();
    const qint64 keys = live ? m_typing.sessionKeystrokes() : m_typing.lastKeystrokes();
    const int rounded = int(StatsFormat::roundedWPM(wpm));
    const QString caption =
        (live ? QStringLiteral("This burst: %1 keys at %2 wpm") : QStringLiteral("Last burst: %1 keys at %2 wpm"))
            .arg(keys)
            .arg(rounded);
    const bool hasFigures = wpm > 0 || keys > 0;
    const QString accuracyText = StatsFormat::formatPercent(accuracy);
    const float fraction = StatsFormat::barFraction(wpm);
    if (hasFigures == m_hasFigures && live == m_live && rounded == m_liveWPM && accuracyText == m_liveAccuracyText &&
        caption == m_liveCaption && fraction == m_barFraction && wpm == m_liveWPMValue)
        return;
    m_hasFigures = hasFigures;
    m_live = live;
    m_liveWPM = rounded;
    m_liveWPMValue = wpm;
    m_liveAccuracyText = accuracyText;
    m_liveCaption = caption;
    m_barFraction = fraction;
    emit liveChanged();
}

void StatsPageModel::refreshCards()
{
    const QLocale locale;
    auto count = [&](qint64 n) { return n < 1 ? QStringLiteral("0") : CompactNumber::formatCount(n, locale); };
    m_speedCards->update({
        {QStringLiteral("Best"), StatsFormat::formatWPM(m_settings.typingStats().bestWPM()), QStringLiteral("wpm"), 0,
         QStringLiteral("Your fastest burst of everyday typing, from at least 25 keystrokes.")},
        {QStringLiteral("Average"), StatsFormat::formatWPM(m_settings.typingStats().averageWPM()),
         QStringLiteral("wpm"), 3,
         QStringLiteral("All your typing divided by the time you spent actually typing. Pauses longer than four "
                        "seconds are excluded, so stepping away doesn't drag it down.")},
        {QStringLiteral("Accuracy"), StatsFormat::formatPercent(m_settings.typingStats().accuracy()),
         QStringLiteral("all-time"), 1,
         QStringLiteral("How rarely you correct yourself: text keys ÷ (text keys + backspaces). Deleting a word with "
                        "Ctrl+Backspace counts as one correction, and typos you never fix don't count at all.")},
    });
    m_counterCards->update({
        {QStringLiteral("Keystrokes"), count(m_settings.typingStats().keystrokeCount()), QString(), 0,
         QStringLiteral("Every key Sonvyl has played a sound for, since you installed it.")},
        {QStringLiteral("Dings"), count(m_settings.typingStats().dingCount()), QString(), 2,
         QStringLiteral("Times the typewriter bell rang on the return key.")},
        {QStringLiteral("Clicks"), count(m_settings.typingStats().clickCount()), QString(), 3,
         QStringLiteral("Mouse clicks Sonvyl has sounded.")},
    });
}

float StatsPageModel::barWidth(float trackWidth) const
{
    return StatsFormat::barWidth(m_liveWPMValue, trackWidth);
}

void StatsPageModel::reset()
{
    m_settings.typingStats().resetStats();
}

Preferences* StatsPageModel::preferences() const
{
    return &m_settings.preferences();
}
