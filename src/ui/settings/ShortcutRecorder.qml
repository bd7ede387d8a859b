import QtQuick
import QtQuick.Templates as T
import Sonvyl.Shell

// Shows the toggle shortcut in force; clicked, it listens for a new combination. Escape or a
// click elsewhere stops listening and keeps the old one.
T.Button {
    id: root

    required property var model
    property color accent: Theme.accent
    // A key other than a modifier went down during this try.
    property bool sawKey: false

    readonly property bool recording: model.recording

    implicitWidth: Math.max(120, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: recording ? "Type a shortcut" : "Toggle keystroke sounds: " + model.shortcutText

    onClicked: {
        if (recording) {
            model.cancelRecording()
            return
        }
        sawKey = false
        forceActiveFocus()
        model.startRecording()
    }
    onActiveFocusChanged: if (!activeFocus && recording) model.cancelRecording()

    function isModifier(key) {
        return key === Qt.Key_Control || key === Qt.Key_Shift || key === Qt.Key_Alt || key === Qt.Key_AltGr
            || key === Qt.Key_Meta || key === Qt.Key_Super_L || key === Qt.Key_Super_R
            || key === Qt.Key_Hyper_L || key === Qt.Key_Hyper_R
    }

    function modifierOf(key) {
        if (key === Qt.Key_Control)
            return Qt.ControlModifier
        if (key === Qt.Key_Shift)
            return Qt.ShiftModifier
        if (key === Qt.Key_Alt || key === Qt.Key_AltGr)
            return Qt.AltModifier
        return Qt.MetaModifier
    }

    // Listening, it takes every combination before the app's shortcuts and the Edit menu do.
    Keys.onShortcutOverride: event => event.accepted = recording
    Keys.onPressed: event => {
        if (!recording)
            return
        event.accepted = true
        if (event.key === Qt.Key_Escape && event.modifiers === Qt.NoModifier) {
            model.cancelRecording()
            return
        }
        if (isModifier(event.key))
            return
        sawKey = true
        model.record(event.nativeScanCode, event.modifiers)
    }
    Keys.onReleased: event => {
        if (!recording || !isModifier(event.key))
            return
        event.accepted = true
        // Whether the released key still counts among the modifiers differs between platforms:
        // leave it out, and see what else is held.
        const others = event.modifiers & ~modifierOf(event.key)
            & (Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier | Qt.MetaModifier)
        if (others !== 0)
            return
        // Every modifier let go without a key between them.
        if (!sawKey)
            model.recordModifiersOnly()
        sawKey = false
    }

    contentItem: Text {
        id: label
        text: root.recording ? "Type shortcut…" : root.model.shortcutText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.recording ? Theme.textOnAccent : Theme.text
        font.family: Fonts.sans
        font.pixelSize: Fonts.body
    }
    background: Rectangle {
        radius: 7
        color: root.recording ? root.accent : Theme.tint(Theme.text, root.down ? 0.12 : 0.07)
    }
}
