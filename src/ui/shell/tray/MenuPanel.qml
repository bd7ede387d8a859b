import QtQuick
import QtQuick.Layouts

// The tray panel: 320 wide, one of three pages inset 14 on every side, on an opaque fill that
// stands in for the platform's blurred backdrop (a see-through panel would be unreadable).
Item {
    id: root

    required property var panel
    required property var mainPage
    required property var kitsPage
    required property var mixesPage

    implicitWidth: 320
    implicitHeight: 418
    // The style draws scroll bars and tooltips in the panel window's palette: the theme's, not
    // Qt's light default.
    ThemedPalette {
        target: root.Window.window
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.light ? "#ECECEE" : "#262628"
        Rectangle {
            anchors.fill: parent
            color: Theme.tint(Theme.background, 0.6)
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.tint(Theme.background, 0.34)
            border.color: Theme.tint(Theme.text, 0.12)
            border.width: 1
        }
    }

    Loader {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        sourceComponent: root.panel.pageName === "kits" ? kits : root.panel.pageName === "mixes" ? mixes : main
    }

    Component {
        id: main
        PanelMainPage {
            page: root.mainPage
        }
    }
    Component {
        id: kits
        PanelKitsPage {
            kits: root.kitsPage
            panel: root.panel
        }
    }
    Component {
        id: mixes
        PanelMixesPage {
            mixes: root.mixesPage
            panel: root.panel
        }
    }
}
