import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import QtQuick.Templates as T

// The panel's mixes page: "Off" or one of the user's mixes, and the way into the mix editor.
// The list scrolls once it is taller than the page leaves room for.
ColumnLayout {
    id: root

    required property var mixes
    required property var panel

    spacing: 10

    PanelPageHeader {
        Layout.fillWidth: true
        title: "Mix"
        subtitle: root.mixes.subtitle
        onBack: root.panel.setPageName("main")
    }

    PanelCard {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: list.contentHeight
        Layout.maximumHeight: list.contentHeight
        Layout.minimumHeight: 34
        ListView {
            id: list
            objectName: "mixList"
            anchors.fill: parent
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: root.mixes
            T.ScrollBar.vertical: Basic.ScrollBar {
                policy: list.contentHeight > list.height ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AlwaysOff
            }
            delegate: Column {
                id: rowItem
                required property int index
                required property string title
                required property string subtitle
                required property bool marked
                width: ListView.view.width

                T.RadioButton {
                    id: mixRow
                    width: parent.width
                    autoExclusive: false
                    indicator: null
                    checked: rowItem.marked
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 9
                    bottomPadding: 9
                    implicitHeight: optionRow.implicitHeight + topPadding + bottomPadding
                    Accessible.name: rowItem.subtitle.length > 0 ? rowItem.title + ", " + rowItem.subtitle : rowItem.title
                    Accessible.role: Accessible.RadioButton
                    Accessible.checkable: true
                    Accessible.checked: rowItem.marked
                    onClicked: {
                        root.mixes.select(rowItem.index)
                        checked = Qt.binding(() => rowItem.marked)
                    }
                    FocusRing { gap: 0 }
                    background: Item {}
                    contentItem: RowLayout {
                        id: optionRow
                        spacing: 8
                        Item {
                            implicitWidth: 12
                            implicitHeight: 12
                            Glyph {
                                anchors.centerIn: parent
                                name: "checkmark"
                                size: 9
                                weight: Font.Bold
                                color: Theme.accentColor(2)
                                opacity: rowItem.marked ? 1 : 0
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: rowItem.title
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Fonts.rounded
                            font.pixelSize: 12
                            font.weight: rowItem.marked ? Font.DemiBold : Font.Normal
                            color: Theme.text
                            textFormat: Text.PlainText
                        }
                        Text {
                            visible: rowItem.subtitle.length > 0
                            Layout.leftMargin: 6
                            text: rowItem.subtitle
                            font.family: Fonts.sans
                            font.pixelSize: Fonts.caption2
                            color: Theme.tint(Theme.text, Theme.dimOpacity)
                            textFormat: Text.PlainText
                        }
                    }
                }
                // Under "Off" only, and only when mixes follow.
                CardDivider {
                    visible: rowItem.index === 0 && list.count > 1
                    width: parent.width
                }
            }
        }
    }

    T.AbstractButton {
        objectName: "editMixButton"
        leftPadding: 4
        rightPadding: 4
        implicitWidth: editRow.implicitWidth + leftPadding + rightPadding
        implicitHeight: editRow.implicitHeight
        Accessible.name: "Edit this mix"
        onClicked: root.mixes.editMix()
        FocusRing {}
        background: Item {}
        contentItem: RowLayout {
            id: editRow
            spacing: 6
            Glyph {
                name: "slider.horizontal.3"
                size: 10
                weight: Font.DemiBold
                color: Theme.tint(Theme.text, Theme.secondaryOpacity)
            }
            Text {
                text: "Edit this mix"
                font.family: Fonts.rounded
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Theme.tint(Theme.text, Theme.secondaryOpacity)
                textFormat: Text.PlainText
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
