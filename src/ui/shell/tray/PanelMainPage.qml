import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// The panel's main page: the input-access banner while it is needed, the sound switch and
// status, the volume, the kit and mix, the way into the switch designer, settings and quit.
ColumnLayout {
    id: root

    required property var page

    spacing: 12

    // Input access is missing: the way to grant it comes first.
    T.AbstractButton {
        id: banner
        visible: root.page.showsPermissionBanner
        Layout.fillWidth: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 9
        bottomPadding: 9
        implicitHeight: bannerRow.implicitHeight + topPadding + bottomPadding
        Accessible.name: "Turn on sound for typing"
        onClicked: root.page.requestPermission()
        FocusRing { radius: 15 }
        background: Rectangle {
            radius: 12
            color: Theme.accentColor(5)
        }
        contentItem: RowLayout {
            id: bannerRow
            spacing: 9
            Glyph {
                name: "exclamationmark.triangle.fill"
                size: 12
                weight: Font.DemiBold
                color: Theme.textOnAccent
            }
            Text {
                text: "Turn on sound for typing"
                font.family: Fonts.rounded
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.textOnAccent
                textFormat: Text.PlainText
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }
            Glyph {
                name: "chevron.right"
                size: 9
                weight: Font.Bold
                color: Theme.textOnAccent
            }
        }
    }

    // Header: the mark, the name, the status line and the sound switch, all in accent 0.
    PanelCard {
        id: header
        readonly property color accent: Theme.accentColor(0)
        radius: 14
        Layout.fillWidth: true
        implicitHeight: headerRow.implicitHeight + 22
        RowLayout {
            id: headerRow
            x: 13
            y: 11
            width: parent.width - 26
            spacing: 11
            AppMark {
                size: 30
                accent: header.accent
            }
            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true
                PlainLabel {
                    text: "Sonvyl"
                    font.family: Fonts.rounded
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                PlainLabel {
                    objectName: "statusLine"
                    Layout.fillWidth: true
                    text: root.page.statusText
                    // A sleep reason is longer than the room beside the switch: it takes a second line.
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pixelSize: Fonts.caption2
                    color: root.page.statusSleeping ? header.accent
                                                    : Theme.tint(Theme.text, Theme.secondaryOpacity)
                }
            }
            Item {
                Layout.minimumWidth: 6
            }
            AccentToggle {
                objectName: "soundSwitch"
                accent: header.accent
                isOn: root.page.soundOn
                Accessible.name: "Sound"
                onToggled: {
                    root.page.soundOn = isOn
                    isOn = Qt.binding(() => root.page.soundOn)
                }
            }
        }
    }

    // Volume: speaker, slider, percent.
    PanelCard {
        radius: 14
        Layout.fillWidth: true
        implicitHeight: volumeRow.implicitHeight + 20
        RowLayout {
            id: volumeRow
            x: 13
            y: 10
            width: parent.width - 26
            spacing: 11
            Rectangle {
                implicitWidth: 26
                implicitHeight: 26
                radius: 8
                color: Theme.tint(Theme.accentColor(0), 0.14)
                Glyph {
                    anchors.centerIn: parent
                    name: root.page.speakerSymbol
                    size: 12
                    weight: Font.Medium
                    color: Theme.accentColor(0)
                }
            }
            PanelSlider {
                objectName: "volumeSlider"
                Layout.fillWidth: true
                accent: Theme.accentColor(0)
                value: root.page.volume
                Accessible.name: "Volume"
                onMoved: root.page.volume = value
            }
            PlainLabel {
                Layout.preferredWidth: 34
                horizontalAlignment: Text.AlignRight
                text: root.page.percentText
                font.family: Fonts.rounded
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Theme.tint(Theme.text, Theme.secondaryOpacity)
                Accessible.name: "Volume " + text
            }
        }
    }

    PanelSectionTitle {
        title: "Sound"
    }
    PanelCard {
        Layout.fillWidth: true
        implicitHeight: soundRows.implicitHeight
        ColumnLayout {
            id: soundRows
            width: parent.width
            spacing: 0
            PanelNavigationRow {
                objectName: "kitRow"
                Layout.fillWidth: true
                accent: Theme.accentColor(3)
                symbol: "keyboard"
                title: "Kit"
                value: root.page.kitName
                onClicked: root.page.showKits()
            }
            CardDivider {}
            PanelNavigationRow {
                objectName: "mixRow"
                Layout.fillWidth: true
                accent: Theme.accentColor(2)
                symbol: "slider.horizontal.3"
                title: "Mix"
                value: root.page.mixName
                onClicked: root.page.showMixes()
            }
        }
    }

    PanelSectionTitle {
        title: "Make"
    }
    PanelCard {
        Layout.fillWidth: true
        implicitHeight: designRow.implicitHeight
        PanelNavigationRow {
            id: designRow
            objectName: "designRow"
            width: parent.width
            accent: Theme.accentColor(1)
            symbol: "waveform"
            title: "Design a switch"
            onClicked: root.page.designSwitch()
        }
    }

    RowLayout {
        objectName: "footer"
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        spacing: 8
        PanelCapsuleButton {
            objectName: "settingsButton"
            symbol: "gearshape"
            title: "Settings"
            onClicked: root.page.openSettings()
        }
        Item {
            Layout.fillWidth: true
        }
        PanelCapsuleButton {
            objectName: "quitButton"
            symbol: "power"
            title: "Quit"
            onClicked: root.page.quit()
        }
    }

    // The page sits at the top of its frame.
    Item {
        Layout.fillHeight: true
    }
}
