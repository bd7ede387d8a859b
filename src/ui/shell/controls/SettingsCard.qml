import QtQuick
import QtQuick.Layouts

// A rounded card that groups rows: the caller's views stacked without spacing, on the text
// colour at 0.05 so it shows on light and dark themes alike.
Rectangle {
    id: root

    property color accent: Theme.accent
    default property alias content: column.data

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    radius: 14
    color: Theme.tint(Theme.text, Theme.cardOpacity)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
    }
}
