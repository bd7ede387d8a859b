import QtQuick
import QtQuick.Templates as T

// The primary action: the label on a capsule of `color` (the accent unless given).
T.Button {
    id: root

    property color accent: Theme.accent
    property color color: accent

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        color: Theme.textOnAccent
        font.family: Fonts.rounded
        font.pixelSize: 13
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: height / 2
        color: root.color
        opacity: root.down ? 0.75 : 1
    }
}
