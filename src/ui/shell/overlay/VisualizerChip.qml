import QtQuick
import Sonvyl.Shell

// One keycap, as the settings page previews it: a key base, a raised key top and the label, with
// a soft shadow; every measure is a fraction of the cap size (its height). It is drawn once into
// a picture.
VisualizerKeycap {
    id: root

    property bool isShortcut: false

    readonly property color keyAccent: Theme.accentColor(0)

    capSize: 44
    fontFamily: Fonts.rounded
    baseColor: VisualizerStyle.baseColor(isShortcut, keyAccent)
    topColor: VisualizerStyle.topColor(isShortcut, keyAccent)
    labelColor: VisualizerStyle.labelColor(isShortcut, Theme.textOnAccent, Theme.text, Theme.background)
    Accessible.role: Accessible.StaticText
    Accessible.name: label
}
