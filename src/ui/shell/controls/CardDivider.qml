import QtQuick
import QtQuick.Layouts

// The rule between two rows of a card, 16 in from its left edge.
Item {
    property color accent: Theme.accent

    Layout.fillWidth: true
    implicitHeight: 1

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 16
        color: Theme.tint(Theme.text, 0.05)
    }
}
