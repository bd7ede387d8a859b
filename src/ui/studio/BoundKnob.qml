import QtQuick
import Sonvyl.Shell

// A knob for one number property of `target`, laid out from a knob description of the model
// (key, title, lower, upper, defaultValue, lowCaption, highCaption). Written back on every move,
// then bound again so that a load or a reset moves the dial.
Knob {
    id: root

    required property QtObject target
    required property var spec

    title: root.spec.title
    range: [root.spec.lower, root.spec.upper]
    defaultValue: root.spec.defaultValue
    caption: [root.spec.lowCaption, root.spec.highCaption]
    value: root.target[root.spec.key]
    onMoved: {
        root.target[root.spec.key] = root.value
        root.value = Qt.binding(() => root.target[root.spec.key])
    }
}
