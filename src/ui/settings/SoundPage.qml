import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell
import Sonvyl.Studio

// Output, switch kit, voicing and flourishes: the top of the "Sound" page.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent
    readonly property QtObject settings: root.model.settings

    spacing: 12

    SettingsCard {
        accent: root.accent

        SettingsRow {
            title: "Keystroke sounds"
            accent: root.accent
            BoundToggle {
                target: root.settings
                key: "isEnabled"
                accent: root.accent
                Accessible.name: "Keystroke sounds"
            }
        }
        CardDivider {
            accent: root.accent
        }
        VolumeSliderRows {
            title: "Volume"
            accent: root.accent
            value: root.settings.volume
            onMoved: {
                root.settings.volume = value
                value = Qt.binding(() => root.settings.volume)
            }
        }
        CardDivider {
            accent: root.accent
        }
        SettingsRow {
            title: "Play sound through"
            accent: root.accent
            SectionPicker {
                objectName: "outputPicker"
                maxWidth: 210
                accent: root.accent
                model: root.model.outputEntries
                currentIndex: root.model.outputIndex
                displayText: root.model.outputText
                onActivated: index => root.model.chooseOutput(index)
            }
        }
    }

    SectionHeader {
        title: "Keyswitch"
        accent: root.accent
    }

    SettingsCard {
        accent: root.accent

        SettingsRow {
            title: "Switch kit"
            subtitle: root.model.kitBlurb
            accent: root.accent
            SectionPicker {
                objectName: "kitPicker"
                title: "Switch kit"
                maxWidth: 230
                accent: root.accent
                model: root.model.kitEntries
                currentIndex: root.model.currentKitIndex
                onActivated: index => root.model.selectKitAt(index)
            }
        }
        Repeater {
            model: root.model.voicingRows

            ColumnLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 0
                CardDivider {
                    accent: root.accent
                }
                SettingsRow {
                    title: modelData.title
                    subtitle: modelData.subtitle
                    accent: root.accent
                    BoundToggle {
                        target: root.settings
                        key: modelData.setting
                        accent: root.accent
                        Accessible.name: modelData.title
                    }
                }
            }
        }
    }

    SectionHeader {
        title: "Voicing"
        accent: root.accent
    }

    TonePad {
        Layout.fillWidth: true
        settings: root.settings
        pitchRange: [0.85, 1.15]
        accent: root.accent
    }

    PlainLabel {
        Layout.fillWidth: true
        text: "Drag to voice your board. Left is deeper, up is brighter. Double-click to reset."
        wrapMode: Text.WordWrap
        opacity: Theme.secondaryOpacity
        font.pixelSize: Fonts.caption
    }

    SectionHeader {
        title: "Flourishes"
        accent: root.accent
    }

    SettingsCard {
        accent: root.accent

        VolumeSliderRows {
            title: "Flourish volume"
            accent: root.accent
            value: root.settings.effectsVolume
            onMoved: {
                root.settings.effectsVolume = value
                value = Qt.binding(() => root.settings.effectsVolume)
            }
        }
        CardDivider {
            accent: root.accent
        }
        SettingsRow {
            title: "Mouse clicks"
            accent: root.accent
            Row {
                spacing: 12
                PlayButton {
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: "Play a mouse click"
                    onClicked: root.model.previewMouseSound()
                }
                BoundToggle {
                    anchors.verticalCenter: parent.verticalCenter
                    target: root.settings
                    key: "mouseClickSounds"
                    accent: root.accent
                    Accessible.name: "Mouse clicks"
                }
            }
        }
        CardDivider {
            visible: root.settings.mouseClickSounds
            accent: root.accent
        }
        SettingsRow {
            objectName: "clickSoundRow"
            visible: root.settings.mouseClickSounds
            title: "Click sound"
            subtitle: root.model.mouseSoundSubtitle
            accent: root.accent
            SectionPicker {
                objectName: "clickSoundPicker"
                maxWidth: 200
                accent: root.accent
                model: root.model.clickSoundEntries
                currentIndex: root.model.clickSoundIndex
                onActivated: index => root.model.chooseClickSound(index)
            }
        }
        CardDivider {
            accent: root.accent
        }
        SettingsRow {
            title: "Carriage-return ding"
            subtitle: "A typewriter bell on \u23CE"
            accent: root.accent
            Row {
                spacing: 12
                PlayButton {
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: "Play the bell"
                    onClicked: root.model.previewDing()
                }
                BoundToggle {
                    anchors.verticalCenter: parent.verticalCenter
                    target: root.settings
                    key: "dingOnReturn"
                    accent: root.accent
                    Accessible.name: "Carriage-return ding"
                }
            }
        }
    }
}
