import QtQuick
import QtQuick.Layouts

// The title above a card, in small capitals.
Item {
    id: root

    property color accent: Theme.accent
    property string title

    Layout.fillWidth: true
    implicitWidth: label.implicitWidth + 6
    implicitHeight: label.implicitHeight + 12

    PlainLabel {
        id: label
        x: 6
        y: 12
        text: root.title
        opacity: Theme.secondaryOpacity
        font.family: Fonts.rounded
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.2
        Accessible.role: Accessible.Heading
        Accessible.name: root.title
    }
}
