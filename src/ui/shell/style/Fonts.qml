pragma Singleton
import QtQuick

// The font families and text sizes every view uses. Sizes are pixel sizes (a point is a logical
// pixel). Symbols the rounded family lacks (⌃⌥⇧⌘⇪␣⏎⌫⇥⌦★) come from DejaVu through font fallback.
QtObject {
    readonly property string sans: FontFamilies.sans
    readonly property string rounded: FontFamilies.rounded

    readonly property int body: 13
    readonly property int callout: 12
    readonly property int caption: 10
    readonly property int caption2: 10
}
