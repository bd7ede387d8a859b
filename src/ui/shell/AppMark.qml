import QtQuick
import QtQuick.Shapes

// Sonvyl's mark: a warm keycap seen from above with a sound wave on its face.
Item {
    id: root

    property color accent: Theme.accent
    property real size: 64

    implicitWidth: size
    implicitHeight: size
    // Through a layer, as a Glyph is: a Shape scrolled out of view would paint unclipped.
    layer.enabled: true
    layer.smooth: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "Sonvyl"

    Shape {
        width: 64
        height: 64
        anchors.centerIn: parent
        scale: Math.min(root.width, root.height) / 64
        antialiasing: true

        // The base.
        ShapePath {
            strokeColor: "transparent"
            fillColor: "#2A241D"
            PathSvg { path: "M16 2H48A14 14 0 0 1 62 16V48A14 14 0 0 1 48 62H16A14 14 0 0 1 2 48V16A14 14 0 0 1 16 2Z" }
        }
        // The keycap's top.
        ShapePath {
            strokeColor: "transparent"
            fillColor: "#E8C773"
            PathSvg { path: "M18 7H46A10 10 0 0 1 56 17V43A10 10 0 0 1 46 53H18A10 10 0 0 1 8 43V17A10 10 0 0 1 18 7Z" }
        }
        // The wave.
        ShapePath {
            strokeColor: "#1F1B14"
            strokeWidth: 3.6
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathSvg { path: "M18 30V30M24 24V36M30 19V41M36 25V35M42 21V39M48 28V32" }
        }
    }
}
