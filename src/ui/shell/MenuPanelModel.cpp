#include "ui/shell/MenuPanelModel.h"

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
    switch (m_page) {
    case Page::main:
        return QStringLiteral("main");
    case Page::kits:
        return QStringLiteral("kits");
    case Page::mixes:
        return QStringLiteral("mixes");
    }
    return QStringLiteral("main");
}

void MenuPanelModel::setPageName(const QString& name)
{
    if (name == QLatin1String("main"))
        setPage(Page::main);
    else if (name == QLatin1String("kits"))
        setPage(Page::kits);
    else if (name == QLatin1String("mixes"))
        setPage(Page::mixes);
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
