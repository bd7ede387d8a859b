import QtQuick
import QtQuick.Templates as T

// A secondary action: the label on a faint white capsule.
T.Button {
    id: root

    property color accent: Theme.accent

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        color: Theme.text
        font.family: Fonts.rounded
        font.pixelSize: 13
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(1, 1, 1, root.down ? 0.14 : 0.08)
    }
}
