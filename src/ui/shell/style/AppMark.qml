import QtQuick
import Sonvyl.Shell

// Sonvyl's mark: a warm keycap seen from above with a sound wave on its face.
Item {
    id: root

    property color accent: Theme.accent
    property real size: 64

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Sonvyl"

    // The base.
    PathDrawing {
        anchors.fill: parent
        grid: 64
        color: "#2A241D"
        fill: "M16 2H48A14 14 0 0 1 62 16V48A14 14 0 0 1 48 62H16A14 14 0 0 1 2 48V16A14 14 0 0 1 16 2Z"
    }
    // The keycap's top.
    PathDrawing {
        anchors.fill: parent
        grid: 64
        color: "#E8C773"
        fill: "M18 7H46A10 10 0 0 1 56 17V43A10 10 0 0 1 46 53H18A10 10 0 0 1 8 43V17A10 10 0 0 1 18 7Z"
    }
    // The wave.
    PathDrawing {
        anchors.fill: parent
        grid: 64
        color: "#1F1B14"
        strokeWidth: 3.6
        stroke: "M18 30V30M24 24V36M30 19V41M36 25V35M42 21V39M48 28V32"
    }
}
