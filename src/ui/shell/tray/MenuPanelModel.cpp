#include "ui/shell/tray/MenuPanelModel.h"

#include "platform/EnumTable.h"

namespace {
constexpr std::array<EnumTable::Raw<MenuPanelModel::Page>, 3> kPageNames{{
    {MenuPanelModel::Page::main, "main"},
    {MenuPanelModel::Page::kits, "kits"},
    {MenuPanelModel::Page::mixes, "mixes"},
}};
static_assert(EnumTable::inDeclarationOrder(kPageNames));
} // namespace

MenuPanelModel::MenuPanelModel(QObject* parent) : QObject(parent) {}

void MenuPanelModel::setPage(Page page)
{
    // Every assignment is announced, as the page subscription expects: the controller resizes
    // on each one, and re-counts the mixes each time.
    m_page = page;
    emit pageChanged();
}

QString MenuPanelModel::pageName() const
{
    const std::string_view raw = EnumTable::raw(kPageNames, m_page);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

void MenuPanelModel::setPageName(const QString& name)
{
    if (const auto page = EnumTable::fromRaw(kPageNames, name.toStdString()))
        setPage(*page);
}

void MenuPanelModel::setSleepReason(const std::optional<QString>& reason)
{
    if (reason == m_sleepReason)
        return;
    m_sleepReason = reason;
    emit sleepReasonChanged();
}

void MenuPanelModel::dismissThen(const std::function<void()>& next)
{
    if (onDismiss)
        onDismiss();
    if (next)
        next();
}

void MenuPanelModel::openSettings()
{
    dismissThen(onOpenSettings);
}

void MenuPanelModel::requestPermission()
{
    dismissThen(onRequestPermission);
}

void MenuPanelModel::openPage(SettingsPage page)
{
    // Copied: the callback may be replaced while it runs.
    std::function<void(SettingsPage)> open = onOpenPage;
    dismissThen(open ? std::function<void()>([open, page] { open(page); }) : std::function<void()>());
}

void MenuPanelModel::openPageNamed(const QString& rawValue)
{
    std::optional<SettingsPage> page = SettingsPages::fromRawValue(rawValue.toStdString());
    if (page)
        openPage(*page);
    else
        dismissThen({});
}

void MenuPanelModel::dismiss()
{
    if (onDismiss)
        onDismiss();
}
