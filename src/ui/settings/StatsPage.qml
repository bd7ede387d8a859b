import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The statistics section of the about page: the burst in progress (or the last one), the speed
// and counter cards, the counting switch and the reset. Every figure is formatted by the model.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    readonly property var settings: model.settings

    spacing: 12

    component FigureText: PlainLabel {
        font.family: Fonts.rounded
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: Text.AlignHCenter
    }

    component Caption: PlainLabel {
        font.pixelSize: Fonts.caption
    }

    // One figure card of a row: its value, unit and title, and its information dot.
    component FigureCard: Rectangle {
        id: card
        required property string title
        required property string value
        required property string unit
        required property int accentIndex
        required property string info
        required property bool dimmed
        property real minimumScale: 0.6

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: content.implicitHeight + 36
        radius: 14
        color: Theme.tint(Theme.text, Theme.cardOpacity)

        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: card.unit.length > 0 ? 3 : 4

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.maximumWidth: content.width
                spacing: 3
                FigureText {
                    Layout.alignment: Qt.AlignBaseline
                    Layout.maximumWidth: content.width - (unitText.visible ? unitText.implicitWidth + 3 : 0)
                    text: card.value
                    color: card.dimmed ? Theme.tint(Theme.text, Theme.dimOpacity) : Theme.accentColor(card.accentIndex)
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    minimumPixelSize: Math.round(26 * card.minimumScale)
                }
                Text {
                    id: unitText
                    Layout.alignment: Qt.AlignBaseline
                    visible: card.unit.length > 0
                    text: card.unit
                    textFormat: Text.PlainText
                    color: Theme.text
                    opacity: Theme.dimOpacity
                    font.family: Fonts.rounded
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
            PlainLabel {
                Layout.alignment: Qt.AlignHCenter
                text: card.title
                opacity: Theme.secondaryOpacity
                font.family: Fonts.rounded
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }

        InfoDot {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 5
            text: card.info
        }
    }

    // The live card.
    Rectangle {
        objectName: "liveCard"
        Layout.fillWidth: true
        implicitHeight: (root.model.hasFigures ? figures.implicitHeight : waiting.implicitHeight) + 36
        radius: 14
        color: Theme.tint(Theme.text, Theme.cardOpacity)

        ColumnLayout {
            id: figures
            objectName: "liveFigures"
            visible: root.model.hasFigures
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 18
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                // Counts up to each new figure.
                PlainLabel {
                    id: wpmText
                    property real shown: root.model.liveWPM
                    Behavior on shown {
                        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
                    }
                    Layout.alignment: Qt.AlignBaseline
                    text: Math.round(shown)
                    color: Theme.accentColor(1)
                    font.family: Fonts.rounded
                    font.pixelSize: 46
                    font.weight: Font.Bold
                    Accessible.name: root.model.liveWPM + " wpm"
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignBaseline
                    baselineOffset: wpmUnit.y + wpmUnit.baselineOffset
                    spacing: 0
                    Text {
                        id: wpmUnit
                        text: "wpm"
                        textFormat: Text.PlainText
                        color: Theme.text
                        opacity: Theme.secondaryOpacity
                        font.family: Fonts.rounded
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    PlainLabel {
                        objectName: "liveLabel"
                        text: root.model.live ? "live" : "last burst"
                        color: root.model.live ? Theme.accentColor(1) : Theme.tint(Theme.text, Theme.dimOpacity)
                        font.pixelSize: Fonts.caption2
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignBaseline
                    baselineOffset: accuracyFigure.y + accuracyFigure.baselineOffset
                    spacing: 2
                    PlainLabel {
                        id: accuracyFigure
                        Layout.alignment: Qt.AlignRight
                        text: root.model.liveAccuracyText
                        font.family: Fonts.rounded
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        Accessible.name: text + " accuracy"
                    }
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: "accuracy"
                        textFormat: Text.PlainText
                        color: Theme.text
                        opacity: Theme.secondaryOpacity
                        font.family: Fonts.sans
                        font.pixelSize: Fonts.caption2
                    }
                }
                InfoDot {
                    Layout.alignment: Qt.AlignTop
                    text: root.model.burstInfo
                }
            }

            Rectangle {
                id: track
                Layout.fillWidth: true
                implicitHeight: 8
                radius: 4
                color: Theme.tint(Theme.text, 0.07)
                Rectangle {
                    objectName: "speedBar"
                    // Grows in whole pixels: a change of a few pixels redraws a few times, not
                    // every frame of the animation.
                    property real shown: {
                        root.model.barFraction
                        return root.model.barWidth(track.width)
                    }
                    Behavior on shown {
                        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
                    }
                    height: parent.height
                    radius: 4
                    color: Theme.accentColor(1)
                    width: Math.round(shown)
                }
            }

            Caption {
                objectName: "liveCaption"
                text: root.model.liveCaption
                opacity: Theme.secondaryOpacity
            }
        }

        RowLayout {
            id: waiting
            objectName: "waitingRow"
            visible: !root.model.hasFigures
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 18
            spacing: 12

            Item {
                implicitWidth: 24
                implicitHeight: 52
                Glyph {
                    anchors.centerIn: parent
                    name: "keyboard"
                    size: 20
                    color: Theme.tint(Theme.text, Theme.dimOpacity)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                PlainLabel {
                    text: "Waiting for keystrokes"
                    font.family: Fonts.rounded
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Caption {
                    Layout.fillWidth: true
                    text: "Type anywhere and your live speed and accuracy appear here."
                    opacity: Theme.secondaryOpacity
                    wrapMode: Text.WordWrap
                }
            }
            InfoDot {
                text: root.model.burstInfo
            }
        }
    }

    SectionHeader {
        title: "While you work"
        accent: root.accent
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: root.model.speedCards
            FigureCard {}
        }
    }

    SectionHeader {
        title: "All-time"
        accent: root.accent
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: root.model.counterCards
            FigureCard {
                minimumScale: 0.5
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Count my typing"
            subtitle: "Speed and accuracy come from key timing, never from what you type"
            accent: root.accent
            AccentToggle {
                objectName: "statsToggle"
                accent: root.accent
                asks: true
                isOn: root.settings.statsEnabled
                onClicked: root.settings.statsEnabled = !isOn
                Accessible.name: "Count my typing"
            }
        }
    }

    QuietButton {
        objectName: "resetButton"
        text: "Reset all stats"
        accent: root.accent
        onClicked: root.model.reset()
    }
}
