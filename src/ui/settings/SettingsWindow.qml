import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// The settings window: the page content of SettingsRoot under the "Sonvyl" and "Edit" menus.
ApplicationWindow {
    id: window

    required property var rootModel
    required property var menu

    readonly property int contentWidth: 820
    readonly property int contentHeight: 680

    // The available height of the screen it opens on, frame taken off; 0 while it has none.
    property int fitHeight: 0
    readonly property int fullHeight: contentHeight + (menuBar && menuBar.visible ? menuBar.height : 0)

    width: contentWidth
    height: fitHeight > 0 ? Math.min(fullHeight, fitHeight) : fullHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    title: "Sonvyl"
    color: Theme.background

    // Controls drawn by the style (scroll bars, menus, dialogs) take the theme's light or dark look.
    ThemedPalette {
        target: window
    }

    // Closing only hides: the window, its page and its scroll position are kept for the next open.
    onClosing: close => {
        close.accepted = false
        window.hide()
    }

    menuBar: MainMenuBar {
        menu: window.menu
        visible: window.menu !== null
    }

    SettingsRoot {
        anchors.fill: parent
        model: window.rootModel
    }

    AboutDialog {
        menu: window.menu
    }
}
