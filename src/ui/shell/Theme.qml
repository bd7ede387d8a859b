pragma Singleton
import QtQuick
import Sonvyl.Shell

// The colours of the theme in force, for every view: they follow a theme change by binding.
QtObject {
    readonly property color background: ThemeStore.background
    readonly property color text: ThemeStore.text
    // Text and glyphs on an accent fill (a QML name cannot begin with "on").
    readonly property color textOnAccent: ThemeStore.textOnAccent
    // A light look: the background's luminance is above 0.5.
    readonly property bool light: ThemeStore.light
    readonly property string signature: ThemeStore.signature
    // The accent a control uses when its surface passes none.
    readonly property color accent: ThemeStore.accent
    readonly property var accents: ThemeStore.accentColors

    readonly property real secondaryOpacity: 0.55
    readonly property real dimOpacity: 0.3
    readonly property real cardOpacity: 0.05

    // Accent by index, the last one for an index past the end.
    function accentColor(index) {
        const list = accents
        return list[Math.max(0, Math.min(Math.floor(index), list.length - 1))]
    }

    // `color` at `opacity`.
    function tint(color, opacity) {
        return Qt.rgba(color.r, color.g, color.b, opacity)
    }
}
