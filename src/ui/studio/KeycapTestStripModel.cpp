#include "ui/studio/KeycapTestStripModel.h"

#include "core/engine/SoundEngine.h"
#include "platform/MainQueue.h"

const std::array<KeycapTestStripModel::Key, 7> KeycapTestStripModel::kKeys = {{
    {"A", 0, 40, "A"},
    {"S", 1, 40, "S"},
    {"D", 2, 40, "D"},
    {"F", 3, 40, "F"},
    {"\u232B", 51, 40, "Backspace"},
    {"\u23CE", 36, 40, "Return"},
    {"\u2423", 49, 88, "Space"},
}};

KeycapTestStripModel::KeycapTestStripModel(SoundEngine& engine, MainQueue* mainQueue, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine), m_mainQueue(mainQueue)
{}

int KeycapTestStripModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kKeys.size());
}

QVariant KeycapTestStripModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Key& key = kKeys[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return QString::fromUtf8(key.label);
    case KeyCodeRole:
        return qint64(key.keyCode);
    case WidthRole:
        return key.width;
    case SpokenNameRole:
        return QString::fromUtf8(key.spokenName);
    default:
        return {};
    }
}

QHash<int, QByteArray> KeycapTestStripModel::roleNames() const
{
    return {{LabelRole, "label"}, {KeyCodeRole, "keyCode"}, {WidthRole, "capWidth"}, {SpokenNameRole, "spokenName"}};
}

void KeycapTestStripModel::press(int index)
{
    if (index < 0 || size_t(index) >= kKeys.size())
        return;
    // The sound first: the cap's drawing must never delay it.
    m_engine.previewKey(kKeys[size_t(index)].keyCode);
    setPressedIndex(index);
    const uint64_t generation = ++m_pressGeneration;
    if (!m_mainQueue) {
        setPressedIndex(-1);
        return;
    }
    m_mainQueue->asyncAfter(this, kReleaseDelay, [this, generation] {
        if (m_pressGeneration == generation)
            setPressedIndex(-1);
    });
}

void KeycapTestStripModel::setPressedIndex(int index)
{
    if (index == m_pressedIndex)
        return;
    m_pressedIndex = index;
    emit pressedIndexChanged();
}
