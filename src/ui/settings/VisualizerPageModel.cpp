#include "ui/settings/VisualizerPageModel.h"

#include "app/AppServices.h"
#include "core/model/SettingsStore.h"
#include "ui/settings/PickerListModel.h"
#include "ui/shell/overlay/VisualizerModel.h"

#include <QVariantMap>

namespace {
// The preview's shortcut chip: Super and Shift held, then K.
constexpr std::int64_t kSuper = 55;
constexpr std::int64_t kShift = 56;
constexpr std::int64_t kKeyK = 40;
} // namespace

VisualizerPageModel::VisualizerPageModel(const AppServices& services, QObject* parent)
    : VisualizerPageModel(services.settings, parent)
{
    (void)services;
}

VisualizerPageModel::VisualizerPageModel(SettingsStore& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_sizes(new PickerListModel(this)), m_positions(new PickerListModel(this))
{
    m_sizes->setEntries({{"Small", "small", {}}, {"Medium", "medium", {}}, {"Large", "large", {}}});
    m_positions->setEntries({{"Bottom left", "bottomLeft", {}},
                             {"Bottom center", "bottomCenter", {}},
                             {"Bottom right", "bottomRight", {}},
                             {"Top right", "topRight", {}}});
    connect(&settings.preferences(), &Preferences::visualizerSizeChanged, this, &VisualizerPageModel::sizeIndexChanged);
    connect(&settings.preferences(), &Preferences::visualizerPositionChanged, this,
            &VisualizerPageModel::positionIndexChanged);
    connect(&settings.preferences(), &Preferences::visualizerEnabledChanged, this,
            &VisualizerPageModel::showsHintChanged);
}

int VisualizerPageModel::sizeIndex() const
{
    return m_sizes->indexOfValue(m_settings.preferences().visualizerSize());
}

int VisualizerPageModel::positionIndex() const
{
    return m_positions->indexOfValue(m_settings.preferences().visualizerPosition());
}

bool VisualizerPageModel::showsHint() const
{
    return m_settings.preferences().visualizerEnabled();
}

QVariantList VisualizerPageModel::previewChips() const
{
    auto chip = [](const QString& label, bool isShortcut) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("isShortcut"), isShortcut}};
    };
    return {chip(QStringLiteral("H"), false), chip(QStringLiteral("I"), false),
            chip(VisualizerModel::shortcutLabel({kSuper, kShift}, kKeyK), true)};
}

void VisualizerPageModel::chooseSize(int row)
{
    if (row >= 0 && row < m_sizes->rowCount())
        m_settings.preferences().setVisualizerSize(m_sizes->valueAt(row));
}

void VisualizerPageModel::choosePosition(int row)
{
    if (row >= 0 && row < m_positions->rowCount())
        m_settings.preferences().setVisualizerPosition(m_positions->valueAt(row));
}

Preferences* VisualizerPageModel::preferences() const
{
    return &m_settings.preferences();
}
