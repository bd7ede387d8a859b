#include "ui/shell/style/ThemeColours.h"

#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"

ThemeColours::ThemeColours(QObject* parent) : QObject(parent), m_store(UiEngine::themeStore())
{
    connect(&m_store, &ThemeStore::paletteChanged, this, &ThemeColours::paletteChanged);
    connect(&m_store, &ThemeStore::defaultAccentChanged, this, &ThemeColours::accentChanged);
}

QColor ThemeColours::background() const
{
    return m_store.background();
}

QColor ThemeColours::text() const
{
    return m_store.text();
}

QColor ThemeColours::onAccent() const
{
    return m_store.onAccent();
}

bool ThemeColours::light() const
{
    return m_store.isLight();
}

QString ThemeColours::signature() const
{
    return m_store.signature();
}

QVariantList ThemeColours::accents() const
{
    return m_store.accentColors();
}

QColor ThemeColours::accent() const
{
    return m_store.accent();
}
