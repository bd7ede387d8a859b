import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// The settings window's whole content: the sidebar of pages and the shown page's header and
// sections in a scrolling column, all in the page's accent.
Item {
    id: root

    required property var model

    readonly property color pageAccent: Theme.accentColor(root.model.pageTint)

    implicitWidth: 820
    implicitHeight: 680

    // Each showing of the window shows its page anew.
    readonly property bool onScreen: Window.visibility !== Window.Hidden
    onOnScreenChanged: root.model.onScreen = root.onScreen
    Component.onCompleted: root.model.onScreen = root.onScreen

    // Another page opens at its top.
    Connections {
        target: root.model
        function onPageChanged() {
            detail.contentItem.contentY = 0
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Row {
        anchors.fill: parent
        spacing: 0

        SettingsSidebar {
            id: sidebar
            model: root.model
            height: parent.height
        }

        ScrollView {
            id: detail
            objectName: "detailScroll"

            width: parent.width - sidebar.width
            height: parent.height
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            Column {
                id: column

                width: detail.availableWidth
                padding: 26
                topPadding: 26 + 14
                spacing: 12

                SettingsDetailHeader {
                    model: root.model
                    accent: root.pageAccent
                    width: column.width - column.leftPadding - column.rightPadding
                }

                Repeater {
                    model: root.model.sections

                    // Each section is made with its model and the page accent.
                    delegate: Loader {
                        id: section

                        required property url source
                        required property var properties

                        width: column.width - column.leftPadding - column.rightPadding
                        Component.onCompleted: {
                            const initial = Object.assign({ accent: root.pageAccent }, section.properties)
                            section.setSource(section.source, initial)
                        }
                        onLoaded: item.accent = Qt.binding(() => root.pageAccent)
                    }
                }
            }
        }
    }
}
