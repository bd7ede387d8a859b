import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The behaviour page's own sections: the behaviour card (login, tray icon, previews, updates,
// quitting) and the shortcut.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    readonly property var settings: model.settings

    spacing: 12

    component Footnote: PlainLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        opacity: Theme.secondaryOpacity
        font.pixelSize: Fonts.caption
    }

    SectionHeader {
        title: "Behaviour"
        accent: root.accent
    }

    SettingsCard {
        objectName: "behaviourCard"
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Launch at login"
            accent: root.accent
            AccentToggle {
                objectName: "launchAtLoginToggle"
                accent: root.accent
                // Clicks only ask: the switch shows what the model holds, even when it springs back.
                asks: true
                isOn: root.model.launchAtLogin
                onClicked: root.model.launchAtLogin = !isOn
                Accessible.name: "Launch at login"
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Show in tray"
            accent: root.accent
            SectionPicker {
                objectName: "trayIconPicker"
                accent: root.accent
                maxWidth: 100
                implicitWidth: 100
                model: ListModel {
                    ListElement { label: "Icon"; value: "icon"; section: "" }
                    ListElement { label: "None"; value: "none"; section: "" }
                }
                currentIndex: root.settings.showMenuBarIcon ? 0 : 1
                onActivated: index => {
                    root.settings.showMenuBarIcon = index === 0
                    // A choice sets the index itself: bind it to the setting again.
                    currentIndex = Qt.binding(() => root.settings.showMenuBarIcon ? 0 : 1)
                }
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Keep icon bright when muted"
            accent: root.accent
            AccentToggle {
                objectName: "brightIconToggle"
                accent: root.accent
                asks: true
                isOn: root.settings.menuIconDimDisabled
                onClicked: root.settings.menuIconDimDisabled = !isOn
                Accessible.name: "Keep icon bright when muted"
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Preview when switching sounds"
            accent: root.accent
            AccentToggle {
                objectName: "previewToggle"
                accent: root.accent
                asks: true
                isOn: root.model.previewWhenSwitching
                onClicked: root.model.previewWhenSwitching = !isOn
                Accessible.name: "Preview when switching sounds"
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Clicking the tray icon"
            accent: root.accent
            SectionPicker {
                objectName: "clickPicker"
                accent: root.accent
                maxWidth: 135
                implicitWidth: 135
                model: ListModel {
                    ListElement { label: "Shows menu"; value: "menu"; section: "" }
                    ListElement { label: "Toggles sound"; value: "toggle"; section: "" }
                }
                currentIndex: root.settings.clickTogglesSound ? 1 : 0
                onActivated: index => {
                    root.settings.clickTogglesSound = index === 1
                    currentIndex = Qt.binding(() => root.settings.clickTogglesSound ? 1 : 0)
                }
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Check for updates automatically"
            subtitle: "Once a day. Sonvyl asks before installing anything."
            accent: root.accent
            AccentToggle {
                objectName: "autoUpdateToggle"
                accent: root.accent
                enabled: root.model.canUpdate
                asks: true
                isOn: root.model.autoUpdate
                onClicked: root.model.autoUpdate = !isOn
                Accessible.name: "Check for updates automatically"
            }
        }
        CardDivider {}
        SettingsRow {
            objectName: "updatesRow"
            title: "Updates"
            subtitle: root.model.lastCheckedText
            accent: root.accent
            QuietButton {
                objectName: "checkNowButton"
                text: "Check Now"
                accent: root.accent
                enabled: root.model.canUpdate
                onClicked: root.model.checkForUpdatesNow()
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Quit Sonvyl"
            subtitle: "Stops the sounds and closes the app. " + root.model.quitShortcutText + " does the same."
            accent: root.accent
            AccentButton {
                objectName: "quitButton"
                text: "Quit"
                color: Theme.accentColor(0)
                onClicked: root.model.quit()
            }
        }
    }

    Footnote {
        objectName: "hiddenIconFootnote"
        visible: !root.settings.showMenuBarIcon
        text: "With the icon hidden, Sonvyl keeps a taskbar entry while its windows are open, and starting it again opens this window, so you can still get back here — and quit."
    }

    SectionHeader {
        title: "Hotkey"
        accent: root.accent
    }

    SettingsCard {
        objectName: "hotkeyCard"
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Toggle keystroke sounds"
            accent: root.accent
            ShortcutRecorder {
                objectName: "shortcutRecorder"
                model: root.model
                accent: root.accent
            }
        }
    }

    Footnote {
        objectName: "shortcutError"
        visible: root.model.shortcutError.length > 0
        text: root.model.shortcutError
    }
}
