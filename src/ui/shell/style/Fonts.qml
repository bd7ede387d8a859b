pragma Singleton
import QtQuick

// The font families and text sizes every view uses. Sizes are pixel sizes (a point is a logical
// pixel). Symbols the rounded family lacks (⌃⌥⇧⌘⇪␣⏎⌫⇥⌦★) come from DejaVu through font fallback.
QtObject {
    readonly property var available: Qt.fontFamilies()
    readonly property string sans: available.indexOf("DejaVu Sans") >= 0 ? "DejaVu Sans" : Qt.application.font.family
    readonly property string rounded: available.indexOf("Quicksand") >= 0 ? "Quicksand" : sans

    readonly property int body: 13
    readonly property int callout: 12
    readonly property int caption: 10
    readonly property int caption2: 10
}
