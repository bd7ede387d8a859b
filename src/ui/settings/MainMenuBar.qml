import QtQuick
import QtQuick.Controls

// "Sonvyl" and "Edit", with Ctrl where a Mac has Command. The Sonvyl menu's keys are the app's
// own shortcuts (AppShortcuts), which work in every window.
MenuBar {
    id: bar

    required property var menu

    // An item with its action's shortcut written at its right, as desktop menus show them.
    component HintedItem: MenuItem {
        id: item
        readonly property string hint: !action ? "" : action.shortcut ? String(action.shortcut) : (action.hint || "")
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                implicitContentWidth + leftPadding + rightPadding + (hint ? hintLabel.implicitWidth + 28 : 0))
        Text {
            id: hintLabel
            objectName: "shortcutHint"
            anchors.right: parent.right
            anchors.rightMargin: item.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            text: item.hint
            textFormat: Text.PlainText
            color: item.palette.windowText
            opacity: 0.6
            font: item.font
        }
    }

    // The Sonvyl menu's keys live in AppShortcuts (a second binding of one key would cancel both),
    // so its items only write them.
    component KeyedAction: Action {
        property string hint
    }

    Menu {
        title: "Sonvyl"
        delegate: HintedItem {}
        Action { text: "About Sonvyl"; onTriggered: bar.menu.about() }
        Action { text: "Check for Updates…"; onTriggered: bar.menu.checkForUpdates() }
        MenuSeparator {}
        KeyedAction { text: "Settings…"; hint: "Ctrl+,"; onTriggered: bar.menu.openSettings() }
        Action { text: "Sound Studio…"; onTriggered: bar.menu.openStudio() }
        MenuSeparator {}
        KeyedAction { text: "Hide Sonvyl"; hint: "Ctrl+H"; onTriggered: bar.menu.hide() }
        MenuSeparator {}
        KeyedAction { text: "Quit Sonvyl"; hint: "Ctrl+Q"; onTriggered: bar.menu.quit() }
    }
    Menu {
        title: "Edit"
        delegate: HintedItem {}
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
