import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import QtQuick.Templates as T

// The panel's kits page: every keyboard kit by family, the current one ticked. A click switches
// the kit (and previews it) while the panel stays open.
ColumnLayout {
    id: root

    required property var kits
    required property var panel

    spacing: 10

    PanelPageHeader {
        Layout.fillWidth: true
        title: "Kit"
        subtitle: root.kits.subtitle
        onBack: root.panel.setPageName("main")
    }

    PanelCard {
        Layout.fillWidth: true
        Layout.fillHeight: true
        ListView {
            id: list
            objectName: "kitList"
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: 6
            clip: true
            spacing: 2
            model: root.kits
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            T.ScrollBar.vertical: Basic.ScrollBar {
                objectName: "kitScrollBar"
                policy: list.contentHeight > list.height ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AlwaysOff
            }
            delegate: Loader {
                required property int index
                required property bool isHeader
                required property string title
                required property bool current
                required property bool featured
                required property string tooltip
                width: ListView.view.width
                sourceComponent: isHeader ? headerRow : kitRow

                Component {
                    id: headerRow
                    PlainLabel {
                        text: title
                        topPadding: 8
                        leftPadding: 12
                        font.family: Fonts.rounded
                        font.pixelSize: 9
                        font.weight: Font.Bold
                        color: Theme.tint(Theme.text, Theme.dimOpacity)
                        Accessible.role: Accessible.Heading
                    }
                }
                Component {
                    id: kitRow
                    T.RadioButton {
                        id: button
                        autoExclusive: false
                        indicator: null
                        checked: current
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 6
                        bottomPadding: 6
                        implicitHeight: row.implicitHeight + topPadding + bottomPadding
                        hoverEnabled: true
                        Accessible.name: title
                        Accessible.description: tooltip
                        Accessible.role: Accessible.RadioButton
                        Accessible.checkable: true
                        Accessible.checked: current
                        onClicked: {
                            root.kits.select(index)
                            checked = Qt.binding(() => current)
                        }
                        PlainToolTip {
                            text: tooltip
                        }
                        FocusRing { gap: 0 }
                        background: Rectangle {
                            color: current ? Theme.tint(Theme.text, 0.06) : "transparent"
                        }
                        contentItem: RowLayout {
                            id: row
                            spacing: 8
                            Item {
                                implicitWidth: 12
                                implicitHeight: 12
                                Glyph {
                                    anchors.centerIn: parent
                                    name: "checkmark"
                                    size: 9
                                    weight: Font.Bold
                                    color: Theme.accentColor(0)
                                    opacity: current ? 1 : 0
                                }
                            }
                            PlainLabel {
                                Layout.fillWidth: !featured
                                Layout.maximumWidth: 240
                                text: title
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: Fonts.rounded
                                font.pixelSize: 12
                                font.weight: current ? Font.DemiBold : Font.Normal
                            }
                            PlainLabel {
                                visible: featured
                                text: "★"
                                font.pixelSize: 9
                                color: Theme.tint(Theme.accentColor(0), 0.9)
                                Accessible.name: "Featured"
                            }
                            Item {
                                visible: featured
                                Layout.fillWidth: true
                                Layout.minimumWidth: 4
                            }
                        }
                    }
                }
            }
        }
    }
}
