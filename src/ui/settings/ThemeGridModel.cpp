#include "ui/settings/ThemeGridModel.h"

#include "ui/shell/style/ThemePalette.h"
#include "ui/shell/style/ThemeStore.h"

namespace {
int presetCount()
{
    return int(ThemePalette::presets().size());
}
} // namespace

ThemeGridModel::ThemeGridModel(ThemeStore& themes, QObject* parent)
    : QAbstractListModel(parent), m_themes(themes), m_shownSelection(themes.selectedID())
{
    connect(&themes, &ThemeStore::selectedIDChanged, this, &ThemeGridModel::selectionChanged);
    connect(&themes, &ThemeStore::customChanged, this, [this] {
        const QModelIndex custom = index(presetCount());
        emit dataChanged(custom, custom, {BackgroundRole, AccentsRole});
        emit customChanged();
    });
}

int ThemeGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : presetCount() + 1;
}

const ThemePalette& ThemeGridModel::paletteAt(int row) const
{
    return row < presetCount() ? ThemePalette::presets()[size_t(row)] : m_themes.custom();
}

QVariant ThemeGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ThemePalette& palette = paletteAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return palette.name;
    case IdRole:
        return palette.id;
    case BackgroundRole:
        return Color::fromHex(palette.background);
    case AccentsRole: {
        QVariantList accents;
        for (qsizetype i = 0; i < std::min<qsizetype>(3, palette.accents.size()); ++i)
            accents.append(Color::fromHex(palette.accents[i]));
        return accents;
    }
    case SelectedRole:
        return palette.id == m_themes.selectedID();
    default:
        return {};
    }
}

QHash<int, QByteArray> ThemeGridModel::roleNames() const
{
    return {{IdRole, "themeId"},
            {NameRole, "name"},
            {BackgroundRole, "swatchColor"},
            {AccentsRole, "accents"},
            {SelectedRole, "selected"}};
}

QString ThemeGridModel::selectedID() const
{
    return m_themes.selectedID();
}

bool ThemeGridModel::showsCustomEditor() const
{
    return m_themes.selectedID() == QLatin1String("custom");
}

QColor ThemeGridModel::customBackground() const
{
    return Color::fromHex(m_themes.custom().background);
}

QColor ThemeGridModel::customText() const
{
    return Color::fromHex(m_themes.custom().text);
}

QColor ThemeGridModel::customAccent() const
{
    const QStringList& accents = m_themes.custom().accents;
    return Color::fromHex(accents.isEmpty() ? QString::fromLatin1(kEmptyAccentFallback) : accents.first());
}

void ThemeGridModel::select(const QString& id)
{
    m_themes.select(id);
}

void ThemeGridModel::setCustomBackground(const QColor& colour)
{
    m_themes.setCustom(colour, customText(), customAccent());
}

void ThemeGridModel::setCustomText(const QColor& colour)
{
    m_themes.setCustom(customBackground(), colour, customAccent());
}

void ThemeGridModel::setCustomAccent(const QColor& colour)
{
    m_themes.setCustom(customBackground(), customText(), colour);
}

void ThemeGridModel::selectionChanged()
{
    // Only the rows whose mark changes: the one that was chosen and the one that is.
    const QString now = m_themes.selectedID();
    for (int row = 0; row < rowCount(); ++row) {
        const QString& id = paletteAt(row).id;
        if (id == m_shownSelection || id == now)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
    m_shownSelection = now;
    emit selectedIDChanged();
}
