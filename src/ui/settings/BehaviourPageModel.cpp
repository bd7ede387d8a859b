#include "ui/settings/BehaviourPageModel.h"

#include "app/AppServices.h"
#include "core/input/LinuxKeyMap.h"
#include "core/model/SettingsStore.h"
#include "desktop/GlobalShortcut.h"
#include "desktop/LoginItem.h"
#include "desktop/UpdateChecker.h"
#include "ui/settings/RelativeDate.h"

#include <QCoreApplication>
#include <QLocale>

const QString BehaviourPageModel::kQuitShortcutText = QStringLiteral("Ctrl+Q");

BehaviourPageModel::BehaviourPageModel(const AppServices& services, QObject* parent)
    : BehaviourPageModel(services.settings, services.loginItem, services.updater, services.shortcut, {}, parent)
{}

BehaviourPageModel::BehaviourPageModel(SettingsStore& settings, LoginItem* loginItem, UpdateChecker* updater,
                                       GlobalShortcut* shortcut, Now now, QObject* parent)
    : QObject(parent), m_settings(settings), m_loginItem(loginItem), m_updater(updater), m_shortcut(shortcut),
      m_now(now ? std::move(now) : Now([] { return QDateTime::currentDateTimeUtc(); })),
      m_quit([] { QCoreApplication::quit(); })
{
    m_launchAtLogin = m_loginItem && m_loginItem->isEnabled();
    m_autoUpdate = m_updater && m_updater->automaticallyChecks();
    connect(&m_settings.preferences(), &Preferences::switchPreviewDisabledChanged, this,
            &BehaviourPageModel::previewWhenSwitchingChanged);
    if (m_updater) {
        connect(m_updater, &UpdateChecker::lastCheckDateChanged, this, &BehaviourPageModel::lastCheckedTextChanged);
        connect(m_updater, &UpdateChecker::automaticallyChecksChanged, this, [this] {
            const bool on = m_updater->automaticallyChecks();
            if (on != m_autoUpdate) {
                m_autoUpdate = on;
                emit autoUpdateChanged();
            }
        });
    }
    if (m_shortcut)
        connect(m_shortcut, &GlobalShortcut::bindingChanged, this, &BehaviourPageModel::shortcutTextChanged);
}

void BehaviourPageModel::setLaunchAtLogin(bool on)
{
    if (on == m_launchAtLogin)
        return;
    m_launchAtLogin = on;
    emit launchAtLoginChanged();
    const bool done = m_loginItem && (on ? m_loginItem->registerItem() : m_loginItem->unregisterItem());
    if (done)
        return;
    const bool real = m_loginItem && m_loginItem->isEnabled();
    if (real != m_launchAtLogin) {
        m_launchAtLogin = real;
        emit launchAtLoginChanged();
    }
}

void BehaviourPageModel::setAutoUpdate(bool on)
{
    if (on == m_autoUpdate || !m_updater)
        return;
    m_autoUpdate = on;
    emit autoUpdateChanged();
    m_updater->setAutomaticallyChecks(on);
}

bool BehaviourPageModel::previewWhenSwitching() const
{
    return !m_settings.preferences().switchPreviewDisabled();
}

void BehaviourPageModel::setPreviewWhenSwitching(bool on)
{
    m_settings.preferences().setSwitchPreviewDisabled(!on);
}

QString BehaviourPageModel::lastCheckedText() const
{
    const QDateTime last = m_updater ? m_updater->lastCheckDate() : QDateTime();
    if (!last.isValid())
        return QStringLiteral("Not checked yet");
    return QStringLiteral("Last checked ") + RelativeDate::format(last, m_now(), QLocale());
}

void BehaviourPageModel::checkForUpdatesNow()
{
    if (m_updater)
        m_updater->checkNow();
}

void BehaviourPageModel::refresh()
{
    const bool launch = m_loginItem && m_loginItem->isEnabled();
    if (launch != m_launchAtLogin) {
        m_launchAtLogin = launch;
        emit launchAtLoginChanged();
    }
    const bool automatic = m_updater && m_updater->automaticallyChecks();
    if (automatic != m_autoUpdate) {
        m_autoUpdate = automatic;
        emit autoUpdateChanged();
    }
    emit lastCheckedTextChanged();
}

void BehaviourPageModel::quit()
{
    m_quit();
}

QString BehaviourPageModel::shortcutText() const
{
    return (m_shortcut ? m_shortcut->binding() : ShortcutBinding::defaultBinding()).text();
}

void BehaviourPageModel::startRecording()
{
    setShortcutError({});
    setRecording(true);
}

void BehaviourPageModel::cancelRecording()
{
    setRecording(false);
}

bool BehaviourPageModel::record(int nativeScanCode, int qtModifiers)
{
    if (!m_recording || !m_shortcut)
        return false;
    ShortcutBinding binding{0, -1};
    if (auto code = LinuxKeyMap::fromX11Keycode(nativeScanCode))
        binding.keyCode = *code;
    if (qtModifiers & Qt::ControlModifier)
        binding.modifiers |= ShortcutBinding::Control;
    if (qtModifiers & Qt::AltModifier)
        binding.modifiers |= ShortcutBinding::Alt;
    if (qtModifiers & Qt::ShiftModifier)
        binding.modifiers |= ShortcutBinding::Shift;
    if (qtModifiers & Qt::MetaModifier)
        binding.modifiers |= ShortcutBinding::Super;
    const std::optional<QString> refusal = m_shortcut->setBinding(binding);
    setShortcutError(refusal.value_or(QString()));
    // A refused combination keeps the recorder listening for another try.
    if (!refusal)
        setRecording(false);
    return !refusal;
}

void BehaviourPageModel::recordModifiersOnly()
{
    if (!m_recording)
        return;
    setShortcutError(ShortcutBinding::onlyModifiersRefusal());
}

void BehaviourPageModel::setRecording(bool on)
{
    if (on == m_recording)
        return;
    m_recording = on;
    emit recordingChanged();
}

void BehaviourPageModel::setShortcutError(const QString& error)
{
    if (error == m_shortcutError)
        return;
    m_shortcutError = error;
    emit shortcutErrorChanged();
}

Preferences* BehaviourPageModel::preferences() const
{
    return &m_settings.preferences();
}
