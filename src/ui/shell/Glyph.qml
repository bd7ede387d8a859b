import QtQuick
import QtQuick.Shapes

// One of our own symbols, drawn as vector paths in any colour. `size` is the symbol's point
// size, as a font's pixel size would be (the drawing's box is 1.3 times it, as a symbol's is
// wider than a letter); `weight` thickens the strokes like a font weight.
Item {
    id: root

    property string name
    property color color: Theme.text
    property real size: 14
    property int weight: Font.Normal

    readonly property var path: GlyphPaths.paths[name] ?? ({})
    readonly property bool known: GlyphPaths.paths[name] !== undefined

    implicitWidth: Math.round(size * 1.3)
    implicitHeight: Math.round(size * 1.3)

    // Drawn through a layer: the software scene graph paints a Shape scrolled wholly out of a
    // clipping view with no clip at all (over a menu bar, say) and never repaints that place.
    layer.enabled: true
    layer.smooth: true

    Shape {
        width: 24
        height: 24
        anchors.centerIn: parent
        scale: Math.min(root.width, root.height) / 24
        antialiasing: true

        ShapePath {
            fillColor: root.path.fill ? root.color : "transparent"
            fillRule: ShapePath.OddEvenFill
            strokeColor: "transparent"
            strokeWidth: -1
            PathSvg { path: root.path.fill ?? "" }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.path.stroke ? root.color : "transparent"
            strokeWidth: (root.path.width ?? 2) * (root.weight >= Font.Bold ? 1.2 : root.weight >= Font.DemiBold ? 1.1 : 1)
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: root.path.stroke ?? "" }
        }
    }
}
