#include "ui/shell/overlay/VisualizerModel.h"

#include "core/input/KeyTables.h"
#include "core/model/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// A held modifier's label and its word in a shortcut chip, in the order the chip names them
// (the order the rest of Sonvyl writes shortcuts in: Ctrl+Alt+Shift+Super+K).
struct ModifierWord
{
    std::string_view label;
    std::string_view word;
};
constexpr std::array<ModifierWord, 6> kModifierWords = {
    {{"Ctrl", "Ctrl"}, {"Alt", "Alt"}, {"⇧", "Shift"}, {"Super", "Super"}, {"fn", "fn"}, {"⇪", "⇪"}}};
// A timer may fire a hair early on a real clock; that chip still counts as due.
constexpr double kDueSlack = 0.001;
} // namespace

VisualizerModel::VisualizerModel(SettingsStore& settings, MainQueue& mainQueue, Clock& clock, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings), m_mainQueue(mainQueue), m_clock(clock)
{
    connect(&settings.preferences(), &Preferences::visualizerSizeChanged, this, &VisualizerModel::capSizeChanged);
    connect(&settings.preferences(), &Preferences::visualizerPositionChanged, this, &VisualizerModel::positionChanged);
}

VisualizerModel::~VisualizerModel() = default;

int VisualizerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chips.size());
}

QVariant VisualizerModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Chip& chip = m_chips[size_t(index.row())];
    switch (role) {
    case IdRole:
        return QVariant::fromValue<qulonglong>(chip.id);
    case Qt::DisplayRole:
    case LabelRole:
        return chip.label;
    case IsShortcutRole:
        return chip.isShortcut;
    default:
        return {};
    }
}

QHash<int, QByteArray> VisualizerModel::roleNames() const
{
    return {{IdRole, "chipId"}, {LabelRole, "label"}, {IsShortcutRole, "isShortcut"}};
}

void VisualizerModel::handle(std::int64_t keyCode, bool isDown)
{
    if (KeyTables::coarseGroup(keyCode) == KeyGroup::modifier) {
        if (!isDown) {
            std::erase(m_held, keyCode);
            return;
        }
        if (std::find(m_held.begin(), m_held.end(), keyCode) == m_held.end())
            m_held.push_back(keyCode);
        if (!m_settings.preferences().visualizerShortcutsOnly()) {
            if (auto label = KeyTables::hudLabel(keyCode))
                add(QString::fromUtf8(label->data(), qsizetype(label->size())), false);
        }
        return;
    }
    if (!isDown)
        return;
    if (!KeyTables::hudLabel(keyCode))
        return;
    if (m_held.empty()) {
        if (!m_settings.preferences().visualizerShortcutsOnly())
            add(shortcutLabel({}, keyCode), false);
        return;
    }
    add(shortcutLabel(m_held, keyCode), true);
}

QString VisualizerModel::shortcutLabel(const std::vector<std::int64_t>& heldModifiers, std::int64_t keyCode)
{
    QString text;
    for (const ModifierWord& modifier : kModifierWords) {
        bool held = std::any_of(heldModifiers.begin(), heldModifiers.end(), [&modifier](std::int64_t code) {
            auto label = KeyTables::hudLabel(code);
            return label && *label == modifier.label;
        });
        if (held)
            text += QString::fromUtf8(modifier.word.data(), qsizetype(modifier.word.size())) + QLatin1Char('+');
    }
    const std::optional<std::string_view> label = KeyTables::hudLabel(keyCode);
    return label ? text + QString::fromUtf8(label->data(), qsizetype(label->size())) : text;
}

void VisualizerModel::clear()
{
    m_held.clear();
    if (m_chips.empty())
        return;
    beginRemoveRows({}, 0, int(m_chips.size()) - 1);
    m_chips.clear();
    endRemoveRows();
    emit countChanged();
}

void VisualizerModel::add(QString label, bool isShortcut)
{
    appendCapped(Chip{m_nextId++, std::move(label), isShortcut, m_clock.now() + kChipLifetime});
    scheduleRemoval();
}

void VisualizerModel::appendCapped(Chip chip)
{
    int row = int(m_chips.size());
    beginInsertRows({}, row, row);
    m_chips.push_back(std::move(chip));
    endInsertRows();
    while (m_chips.size() > size_t(kMaxChips)) {
        beginRemoveRows({}, 0, 0);
        m_chips.erase(m_chips.begin());
        endRemoveRows();
    }
    emit countChanged();
}

void VisualizerModel::removeChip(std::uint64_t id)
{
    for (int row = int(m_chips.size()) - 1; row >= 0; --row) {
        if (m_chips[size_t(row)].id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_chips.erase(m_chips.begin() + row);
        endRemoveRows();
        emit countChanged();
    }
}

void VisualizerModel::removeExpired()
{
    m_removalPending = false;
    double now = m_clock.now() + kDueSlack;
    while (!m_chips.empty() && m_chips.front().expires <= now)
        removeChip(m_chips.front().id);
    scheduleRemoval();
}

void VisualizerModel::scheduleRemoval()
{
    if (m_removalPending || m_chips.empty())
        return;
    m_removalPending = true;
    double delay = std::max(0.0, m_chips.front().expires - m_clock.now());
    m_mainQueue.asyncAfter(this, delay, [this] { removeExpired(); });
}

float VisualizerModel::capSizeFor(const QString& size)
{
    if (size == QLatin1String("small"))
        return 34.0f;
    if (size == QLatin1String("large"))
        return 58.0f;
    return 44.0f;
}

QString VisualizerModel::positionFor(const QString& position)
{
    if (position == QLatin1String("bottomLeft") || position == QLatin1String("bottomRight") ||
        position == QLatin1String("topRight"))
        return position;
    return QStringLiteral("bottomCenter");
}

float VisualizerModel::capSize() const
{
    return capSizeFor(m_settings.preferences().visualizerSize());
}

QString VisualizerModel::position() const
{
    return positionFor(m_settings.preferences().visualizerPosition());
}
