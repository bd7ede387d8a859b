import QtQuick
import QtQuick.Controls

// "Sonvyl" and "Edit", with Ctrl where a Mac has Command. The Sonvyl menu's keys are the app's
// own shortcuts (AppShortcuts), which work in every window.
MenuBar {
    id: bar

    required property var menu

    Menu {
        title: "Sonvyl"
        Action { text: "About Sonvyl"; onTriggered: bar.menu.about() }
        Action { text: "Check for Updates…"; onTriggered: bar.menu.checkForUpdates() }
        MenuSeparator {}
        Action { text: "Settings…"; onTriggered: bar.menu.openSettings() }
        Action { text: "Sound Studio…"; onTriggered: bar.menu.openStudio() }
        MenuSeparator {}
        Action { text: "Hide Sonvyl"; onTriggered: bar.menu.hide() }
        MenuSeparator {}
        Action { text: "Quit Sonvyl"; onTriggered: bar.menu.quit() }
    }
    Menu {
        title: "Edit"
        // A focused text field takes these keys itself; the items serve the pointer.
        Action { text: "Undo"; shortcut: "Ctrl+Z"; onTriggered: bar.menu.undo() }
        Action { text: "Redo"; shortcut: "Ctrl+Shift+Z"; onTriggered: bar.menu.redo() }
        MenuSeparator {}
        Action { text: "Cut"; shortcut: "Ctrl+X"; onTriggered: bar.menu.cut() }
        Action { text: "Copy"; shortcut: "Ctrl+C"; onTriggered: bar.menu.copy() }
        Action { text: "Paste"; shortcut: "Ctrl+V"; onTriggered: bar.menu.paste() }
        Action { text: "Select All"; shortcut: "Ctrl+A"; onTriggered: bar.menu.selectAll() }
    }
}
