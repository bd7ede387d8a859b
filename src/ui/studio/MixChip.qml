import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// One chip of the group editor: a tab, a kit, "Auto" or a sound.
AbstractButton {
    id: chip

    property bool selected: false
    property string tooltip: text
    property color accent: Theme.accentColor(2)

    implicitWidth: label.implicitWidth + 22
    implicitHeight: label.implicitHeight + 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checked: selected

    contentItem: PlainLabel {
        id: label
        text: chip.text
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: Fonts.rounded
        font.pixelSize: 12
        font.weight: Font.Medium
        color: chip.selected ? Theme.textOnAccent : Theme.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? chip.accent : Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.1)
    }

    PlainToolTip {
        text: chip.tooltip
    }
}
