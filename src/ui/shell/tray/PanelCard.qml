import QtQuick

// A group of panel content on a rounded surface of the text colour at 0.055, outlined at 0.09.
// Content goes inside; the card is as high as its content unless told otherwise.
Item {
    id: root

    property real radius: 12
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.tint(Theme.text, 0.055)
        border.color: Theme.tint(Theme.text, 0.09)
        border.width: 0.8
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
