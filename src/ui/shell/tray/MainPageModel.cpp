#include "ui/shell/tray/MainPageModel.h"

#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "ui/shell/controls/ControlMath.h"
#include "ui/shell/tray/MenuPanelModel.h"
#include "ui/shell/tray/ShortcutText.h"

#include <algorithm>
#include <cmath>

MainPageModel::MainPageModel(SettingsStore& settings, SoundEngine* engine, MenuPanelModel& panel,
                             std::function<bool()> isTrusted, std::function<void()> quit,
                             const GlobalShortcut* shortcut, QObject* parent)
    : QObject(parent), m_settings(settings), m_engine(engine), m_panel(panel), m_isTrusted(std::move(isTrusted)),
      m_quit(std::move(quit)), m_shortcut(shortcut)
{
    if (m_shortcut)
        connect(m_shortcut, &GlobalShortcut::bindingChanged, this, &MainPageModel::statusChanged);
    connect(&panel, &MenuPanelModel::sleepReasonChanged, this, &MainPageModel::statusChanged);
    connect(&settings.preferences(), &Preferences::isEnabledChanged, this, [this] {
        emit soundOnChanged();
        emit statusChanged();
    });
    connect(&settings.preferences(), &Preferences::volumeChanged, this, &MainPageModel::volumeChanged);
    if (m_engine)
        connect(m_engine, &SoundEngine::currentPackChanged, this, &MainPageModel::readKit);
    connect(&settings.mixLibrary(), &MixLibrary::mixesChanged, this, &MainPageModel::mixNameChanged);
    connect(&settings.mixLibrary(), &MixLibrary::activeMixIdChanged, this, &MainPageModel::mixNameChanged);
    refresh();
}

QString MainPageModel::statusLine(const std::optional<QString>& sleepReason, bool enabled, const QString& shortcutText)
{
    if (sleepReason)
        return QStringLiteral("Sleeping · ") + *sleepReason;
    return (enabled ? QStringLiteral("Sounds on · ") : QStringLiteral("Sounds off · ")) + shortcutText;
}

QString MainPageModel::speakerSymbolFor(float volume)
{
    return volume < 0.01f ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill");
}

QString MainPageModel::percentTextFor(float volume)
{
    return ControlMath::percentText(volume);
}

QString MainPageModel::statusText() const
{
    return statusLine(m_panel.sleepReason(), m_settings.preferences().isEnabled(), toggleShortcutText(m_shortcut));
}

bool MainPageModel::statusSleeping() const
{
    return m_panel.sleeping();
}

bool MainPageModel::soundOn() const
{
    return m_settings.preferences().isEnabled();
}

void MainPageModel::setSoundOn(bool on)
{
    if (on != m_settings.preferences().isEnabled())
        m_settings.preferences().setIsEnabled(on);
}

float MainPageModel::volume() const
{
    return m_settings.preferences().volume();
}

void MainPageModel::setVolume(float volume)
{
    m_settings.preferences().setVolume(volume);
}

QString MainPageModel::mixName() const
{
    std::optional<SoundMix> mix = m_settings.mixLibrary().activeMix();
    return mix ? QString::fromStdString(mix->name) : QStringLiteral("Off");
}

void MainPageModel::refresh()
{
    const bool banner = m_isTrusted ? !m_isTrusted() : false;
    if (banner != m_bannerShown) {
        m_bannerShown = banner;
        emit showsPermissionBannerChanged();
    }
    readKit();
}

void MainPageModel::readKit()
{
    SoundpackPtr kit = m_engine ? m_engine->currentPack() : nullptr;
    QString name = kit ? kit->config.metadata.name : QStringLiteral("None");
    if (name != m_kitName) {
        m_kitName = name;
        emit kitNameChanged();
    }
}

void MainPageModel::showKits()
{
    m_panel.setPage(MenuPanelModel::Page::kits);
}

void MainPageModel::showMixes()
{
    m_panel.setPage(MenuPanelModel::Page::mixes);
}

void MainPageModel::designSwitch()
{
    m_panel.openPage(SettingsPage::create);
}

void MainPageModel::openSettings()
{
    m_panel.openSettings();
}

void MainPageModel::requestPermission()
{
    m_panel.requestPermission();
}

void MainPageModel::quit()
{
    if (m_quit)
        m_quit();
}
