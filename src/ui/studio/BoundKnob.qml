import QtQuick
import Sonvyl.Shell

// A knob for one number property of `target`, laid out from a knob description of the model
// (key, title, lower, upper, defaultValue, lowCaption, highCaption). Written back on every move,
// then bound again so that a load or a reset moves the dial.
Knob {
    id: root

    required property QtObject target
    required property var knob

    title: root.knob.title
    range: [root.knob.lower, root.knob.upper]
    defaultValue: root.knob.defaultValue
    caption: [root.knob.lowCaption, root.knob.highCaption]
    value: root.target[root.knob.key]
    onMoved: {
        root.target[root.knob.key] = root.value
        root.value = Qt.binding(() => root.target[root.knob.key])
    }
}
