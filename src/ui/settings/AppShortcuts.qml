import QtQuick

// The app's own shortcuts, live in every one of its windows: the welcome window, the panel and
// the settings window. A shortcut recorder that listens takes the keys before them.
QtObject {
    id: root

    required property var menu

    property list<QtObject> shortcuts: [
        Shortcut {
            sequence: "Ctrl+,"
            context: Qt.ApplicationShortcut
            onActivated: root.menu.openSettings()
        },
        Shortcut {
            sequence: "Ctrl+H"
            context: Qt.ApplicationShortcut
            onActivated: root.menu.hide()
        },
        Shortcut {
            sequence: "Ctrl+Q"
            context: Qt.ApplicationShortcut
            onActivated: root.menu.quit()
        }
    ]
}
