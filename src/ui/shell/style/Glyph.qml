import QtQuick
import Sonvyl.Shell

// One of our own symbols, drawn as vector paths in any colour. `size` is the symbol's point
// size, as a font's pixel size would be (the drawing's box is 1.3 times it, as a symbol's is
// wider than a letter); `weight` thickens the strokes like a font weight.
PathDrawing {
    id: root

    property string name
    property real size: 14
    property int weight: Font.Normal

    readonly property var path: GlyphPaths.paths[name] ?? ({})
    readonly property bool known: GlyphPaths.paths[name] !== undefined

    implicitWidth: Math.round(size * 1.3)
    implicitHeight: Math.round(size * 1.3)

    color: Theme.text
    grid: 24
    fill: path.fill ?? ""
    stroke: path.stroke ?? ""
    strokeWidth: (path.width ?? 2) * (weight >= Font.Bold ? 1.2 : weight >= Font.DemiBold ? 1.1 : 1)
}
