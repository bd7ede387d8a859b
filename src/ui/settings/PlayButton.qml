import QtQuick
import QtQuick.Templates as T
import Sonvyl.Shell

// A small round play button for a sound preview.
T.AbstractButton {
    id: root

    implicitWidth: 22
    implicitHeight: 22
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: width / 2
        color: Theme.tint(Theme.text, root.down ? 0.16 : 0.08)
    }
    contentItem: Item {
        Glyph {
            anchors.centerIn: parent
            // Optically centred: a triangle's weight sits left of its box's middle.
            anchors.horizontalCenterOffset: 0.5
            name: "play.fill"
            size: 9
            weight: Font.Bold
            color: Theme.text
        }
    }
}
