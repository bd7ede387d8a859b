import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// The head of a sub-page: a back button to the main page, the title, and an optional subtitle.
RowLayout {
    id: root

    property string title
    property string subtitle

    signal back()

    spacing: 9

    T.AbstractButton {
        implicitWidth: 26
        implicitHeight: 26
        Accessible.name: "Back"
        onClicked: root.back()
        FocusRing { radius: 16 }
        background: Rectangle {
            radius: 13
            color: Theme.tint(Theme.text, 0.08)
        }
        contentItem: Item {
            Glyph {
                anchors.centerIn: parent
                name: "chevron.left"
                size: 11
                weight: Font.Bold
                color: Theme.text
            }
        }
    }
    PlainLabel {
        text: root.title
        font.family: Fonts.rounded
        font.pixelSize: 15
        font.weight: Font.Bold
        Accessible.role: Accessible.Heading
    }
    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 6
    }
    PlainLabel {
        visible: root.subtitle.length > 0
        Layout.maximumWidth: 170
        text: root.subtitle
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Fonts.rounded
        font.pixelSize: 11
        font.weight: Font.Medium
        color: Theme.tint(Theme.text, Theme.secondaryOpacity)
    }
}
