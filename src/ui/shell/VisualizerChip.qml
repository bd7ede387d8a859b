import QtQuick
import Sonvyl.Shell

// One keycap of the keystroke overlay: a key base, a raised key top and the label; every
// measure is a fraction of the cap size (its height).
Item {
    id: root

    property string label
    property bool isShortcut: false
    property real capSize: 44

    readonly property color keyAccent: Theme.accentColor(0)
    readonly property color labelColor: isShortcut ? Theme.textOnAccent
                                                   : VisualizerStyle.plainLabelColor(Theme.text, Theme.background)

    implicitWidth: Math.ceil(caption.implicitWidth + 0.44 * capSize)
    implicitHeight: capSize
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    // The shadow (black at 0.35, radius 6, 3 down) as soft layers: no shader runs here.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            readonly property real spread: 2 * (index + 1)
            x: -spread
            y: 3 - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: 0.24 * root.capSize + spread
            color: "black"
            opacity: 0.35 / 3
        }
    }
    Rectangle {
        id: base
        anchors.fill: parent
        radius: 0.24 * root.capSize
        color: root.isShortcut ? Theme.tint(root.keyAccent, 0.72) : Qt.rgba(0, 0, 0, 0.55)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 0.08 * root.capSize
        anchors.topMargin: 0.05 * root.capSize
        anchors.bottomMargin: 0.11 * root.capSize
        radius: 0.19 * root.capSize
        color: root.isShortcut ? root.keyAccent : Qt.rgba(0.16, 0.16, 0.16, 0.92)
    }
    Text {
        id: caption
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -0.03 * root.capSize
        text: root.label
        textFormat: Text.PlainText
        color: root.labelColor
        font.family: Fonts.rounded
        font.pixelSize: Math.round(0.4 * root.capSize)
        font.bold: true
    }
}
