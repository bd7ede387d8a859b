import QtQuick
import Sonvyl.Shell

// One keycap of the keystroke overlay: a key base, a raised key top and the label, with a soft
// shadow; every measure is a fraction of the cap size (its height). It is drawn once into a
// picture that the transitions move.
VisualizerKeycap {
    id: root

    property bool isShortcut: false

    readonly property color keyAccent: Theme.accentColor(0)

    capSize: 44
    fontFamily: Fonts.rounded
    baseColor: isShortcut ? Theme.tint(keyAccent, 0.72) : Qt.rgba(0, 0, 0, 0.55)
    topColor: isShortcut ? keyAccent : Qt.rgba(0.16, 0.16, 0.16, 0.92)
    labelColor: isShortcut ? Theme.textOnAccent : VisualizerStyle.plainLabelColor(Theme.text, Theme.background)
    Accessible.role: Accessible.StaticText
    Accessible.name: label
}
