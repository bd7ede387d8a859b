#include "ui/settings/StatsPageModel.h"

#include "app/AppServices.h"
#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "platform/MainQueue.h"
#include "ui/settings/CompactNumber.h"
#include "ui/settings/StatsFormat.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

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

StatsPageModel::StatsPageModel(const AppServices& services, QObject* parent)
    : StatsPageModel(services.settings, services.typing, &services.mainQueue, parent)
{}

StatsPageModel::StatsPageModel(SettingsStore& settings, TypingMonitor& typing, MainQueue* queue, QObject* parent)
    : QObject(parent), m_settings(settings), m_typing(typing), m_queue(queue), m_speedCards(new StatsCardList(this)),
      m_counterCards(new StatsCardList(this))
{
    refreshLive();
    // The figures the page opens with are shown as they are.
    m_counting = false;
    ++m_countUpRun;
    m_number = {double(m_liveWPM), double(m_liveWPM), m_liveWPM};
    m_bar = {0, 0, 0};
    refreshCards();
    for (auto signal :
         {&TypingMonitor::isTypingChanged, &TypingMonitor::liveWPMChanged, &TypingMonitor::sessionAccuracyChanged,
          &TypingMonitor::sessionKeystrokesChanged, &TypingMonitor::lastWPMChanged, &TypingMonitor::lastAccuracyChanged,
          &TypingMonitor::lastKeystrokesChanged})
        connect(&m_typing, signal, this, [this] { scheduleRefresh(false); });
    connect(&m_settings.typingStats(), &TypingStats::changed, this, [this] { scheduleRefresh(true); });
}

void StatsPageModel::scheduleRefresh(bool cards)
{
    const bool queued = m_liveDue || m_cardsDue;
    (cards ? m_cardsDue : m_liveDue) = true;
    auto run = [this] {
        if (std::exchange(m_liveDue, false))
            refreshLive();
        if (std::exchange(m_cardsDue, false))
            refreshCards();
    };
    if (!m_queue) {
        run();
        return;
    }
    if (queued)
        return;
    m_queue->async(this, run);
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
    auto publish = [this](auto& field, auto value, void (StatsPageModel::*changed)()) {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    };
    m_liveWPMValue = wpm;
    publish(m_hasFigures, wpm > 0 || keys > 0, &StatsPageModel::hasFiguresChanged);
    publish(m_live, live, &StatsPageModel::liveChanged);
    publish(m_liveWPM, rounded, &StatsPageModel::liveWPMChanged);
    publish(m_liveAccuracyText, StatsFormat::formatPercent(accuracy), &StatsPageModel::liveAccuracyTextChanged);
    publish(m_liveCaption, caption, &StatsPageModel::liveCaptionChanged);
    publish(m_barFraction, StatsFormat::barFraction(wpm), &StatsPageModel::barFractionChanged);
    const int pixels = targetBarPixels();
    if (m_number.to != rounded || m_bar.to != pixels)
        countUp(rounded, pixels);
}

void StatsPageModel::setTrackWidth(float width)
{
    if (width == m_trackWidth)
        return;
    m_trackWidth = width;
    emit trackWidthChanged();
    // A new track, not a new speed: the bar takes its width at once.
    const int pixels = targetBarPixels();
    m_bar.from = m_bar.to = pixels;
    show(m_bar, pixels, &StatsPageModel::barPixelsChanged);
}

int StatsPageModel::targetBarPixels() const
{
    return int(std::lround(StatsFormat::barWidth(m_liveWPMValue, m_trackWidth)));
}

int StatsPageModel::Eased::showing(double eased) const
{
    const double value = at(eased);
    if (eased >= 1 || value == to)
        return int(std::lround(to));
    // The whole value just past the eased one on its way: the first step falls at the start,
    // with the change that began the count.
    return int(to > from ? std::floor(value) + 1 : std::ceil(value) - 1);
}

double StatsPageModel::Eased::nextChange() const
{
    if (to == from || shown == std::lround(to))
        return 1;
    return std::clamp((shown - from) / (to - from), 0.0, 1.0);
}

namespace {
double easeOut(double t)
{
    return 1 - std::pow(1 - t, 3);
}
double easedTime(double eased)
{
    return 1 - std::cbrt(1 - eased);
}
} // namespace

void StatsPageModel::countUp(int wpm, int barPixels)
{
    if (!m_queue) {
        m_number = {double(wpm), double(wpm), m_number.shown};
        m_bar = {double(barPixels), double(barPixels), m_bar.shown};
        show(m_number, wpm, &StatsPageModel::shownWPMChanged);
        show(m_bar, barPixels, &StatsPageModel::barPixelsChanged);
        return;
    }
    // A new target while counting starts from the figure on its way, not from the one shown.
    const double now = m_queue->now();
    if (m_counting) {
        const double eased = easeOut(std::clamp((now - m_countUpStart) / kCountUpSeconds, 0.0, 1.0));
        m_number.from = m_number.at(eased);
        m_bar.from = m_bar.at(eased);
    } else {
        m_number.from = m_number.shown;
        m_bar.from = m_bar.shown;
    }
    m_number.to = wpm;
    m_bar.to = barPixels;
    m_countUpStart = now;
    m_counting = true;
    ++m_countUpRun;
    step();
}

void StatsPageModel::step()
{
    const double now = m_queue->now();
    const double t = (now - m_countUpStart) / kCountUpSeconds;
    if (t >= 1) {
        m_counting = false;
        m_number.from = m_number.to;
        m_bar.from = m_bar.to;
        show(m_number, int(std::lround(m_number.to)), &StatsPageModel::shownWPMChanged);
        show(m_bar, int(std::lround(m_bar.to)), &StatsPageModel::barPixelsChanged);
        return;
    }
    const double eased = easeOut(t);
    show(m_number, m_number.showing(eased), &StatsPageModel::shownWPMChanged);
    show(m_bar, m_bar.showing(eased), &StatsPageModel::barPixelsChanged);
    if (m_number.nextChange() >= 1 && m_bar.nextChange() >= 1) {
        m_counting = false;
        return;
    }

    // The next step falls just past the moment either figure changes, or at the end.
    const double end = m_countUpStart + kCountUpSeconds;
    const double next = std::min(m_number.nextChange(), m_bar.nextChange());
    double at = m_countUpStart + kCountUpSeconds * easedTime(next) + 0.0005;
    at = std::min(std::max(at, now + kShortestStep), end);
    // Timers count whole milliseconds: never wake before the change.
    const double delay = std::ceil((at - now) * 1000.0) / 1000.0;
    m_queue->asyncAfter(this, delay, [this, run = m_countUpRun] {
        if (m_countUpRun == run)
            step();
    });
}

void StatsPageModel::show(Eased& figure, int value, void (StatsPageModel::*changed)())
{
    if (figure.shown == value)
        return;
    figure.shown = value;
    emit(this->*changed)();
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

void StatsPageModel::reset()
{
    m_settings.typingStats().resetStats();
}

Preferences* StatsPageModel::preferences() const
{
    return &m_settings.preferences();
}
