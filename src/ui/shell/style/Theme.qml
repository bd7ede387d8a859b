pragma Singleton
import QtQuick
import Sonvyl.Shell

// The colours of the theme in force, for every view: they follow a theme change by binding.
// background, text, onAccent (also as textOnAccent), light (the background's luminance is above
// 0.5), signature, accent (the default accent of a control whose surface passes none), accents,
// and the opacities secondaryOpacity, dimOpacity and cardOpacity.
ThemeColours {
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
