import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Sonvyl.Shell

// A picker over a PickerListModel (label, value, section): the entries grouped under their
// section titles in the popup, the marked one with a check. `currentIndex` -1 marks nothing.
// The model decides what a choice does: handle `activated`.
T.ComboBox {
    id: root

    property color accent: Theme.accent
    property real maxWidth: 200

    textRole: "label"
    valueRole: "value"
    Layout.maximumWidth: root.maxWidth
    implicitWidth: Math.min(root.maxWidth, Math.max(120, label.implicitWidth + arrow.width + leftPadding + rightPadding + 8))
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 8
    // Read by its row's title while nothing is chosen.
    property string title
    Accessible.role: Accessible.ComboBox
    Accessible.name: root.displayText.length > 0 ? root.displayText : root.title

    FocusRing {}
    contentItem: Text {
        id: label
        text: root.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Theme.text
        font.family: Fonts.sans
        font.pixelSize: Fonts.body
        rightPadding: arrow.width + 6
    }

    indicator: Glyph {
        id: arrow
        name: "chevron.right"
        rotation: 90
        size: 8
        color: Theme.text
        opacity: Theme.secondaryOpacity
        x: root.width - width - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
    }

    background: Rectangle {
        radius: 7
        color: Theme.tint(Theme.text, root.pressed || root.popup.visible ? 0.12 : 0.07)
    }

    delegate: T.ItemDelegate {
        id: entry
        required property int index
        required property string label
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 26
        leftPadding: 26
        rightPadding: 10
        highlighted: root.highlightedIndex === entry.index
        Accessible.name: entry.label
        contentItem: Text {
            text: entry.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: entry.highlighted ? Theme.textOnAccent : Theme.text
            font.family: Fonts.sans
            font.pixelSize: Fonts.body
        }
        background: Rectangle {
            radius: 5
            color: entry.highlighted ? root.accent : "transparent"
            Glyph {
                visible: root.currentIndex === entry.index
                name: "checkmark"
                size: 9
                color: entry.highlighted ? Theme.textOnAccent : Theme.text
                x: 8
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    popup: T.Popup {
        // Right-aligned under the picker, which sits at the trailing edge of its row.
        y: root.height + 4
        width: Math.max(root.width, 220)
        x: root.width - width
        implicitHeight: Math.min(list.contentHeight + topPadding + bottomPadding, 360)
        padding: 5

        contentItem: ListView {
            id: list
            clip: true
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            section.property: "section"
            // The title comes from the `section` context property: a reused heading gets only
            // that one set anew once any enclosing context names something `section` (the
            // settings window's page loader does), so a required property would keep its old title.
            section.delegate: Text {
                width: ListView.view.width
                visible: section.length > 0
                height: section.length > 0 ? implicitHeight : 0
                topPadding: 6
                bottomPadding: 3
                leftPadding: 10
                text: section
                textFormat: Text.PlainText
                color: Theme.text
                opacity: Theme.secondaryOpacity
                font.family: Fonts.sans
                font.pixelSize: Fonts.caption
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        background: Rectangle {
            radius: 9
            color: Theme.background
            border.color: Theme.tint(Theme.text, 0.12)
            border.width: 1
        }
    }
}
