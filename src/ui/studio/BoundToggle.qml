import QtQuick
import Sonvyl.Shell

// An accent switch that shows and writes one bool property of `target`. The switch flips its own
// state when clicked, which would cut it loose from the property: it binds again at once, so a
// change made elsewhere (a shortcut, the panel) still shows.
AccentToggle {
    id: root

    required property QtObject target
    required property string key

    objectName: root.key
    isOn: root.target[root.key]
    onToggled: {
        root.target[root.key] = root.checked
        root.isOn = Qt.binding(() => root.target[root.key])
    }
}
