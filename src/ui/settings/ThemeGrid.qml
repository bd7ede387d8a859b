import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Templates as T
import Sonvyl.Shell
import Sonvyl.Settings

// The look page's theme section: the theme swatches in five columns and, while the custom theme
// is chosen, the editor of its three colours. `model` is a ThemeGridModel.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    Layout.fillWidth: true
    spacing: 12

    // Qt's colour dialog draws its saturation and lightness field with a shader effect, which the
    // software scene graph leaves blank: once the dialog is up, its field is drawn from gradients.
    function drawColourField(item) {
        if (item.objectName === "colorPicker") {
            if (item.contentItem === null || item.contentItem.objectName !== "colourField")
                item.contentItem = colourField.createObject(item, { picker: item })
            return true
        }
        for (let i = 0; i < item.children.length; ++i) {
            if (root.drawColourField(item.children[i]))
                return true
        }
        return false
    }

    // Lightness runs left to right, saturation from the top down: the colours at lightness one
    // half, darkened towards black on the left and lightened towards white on the right.
    Component {
        id: colourField
        Item {
            required property var picker
            objectName: "colourField"
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.hsla(picker.hue, 1, 0.5, 1) }
                    GradientStop { position: 1; color: Qt.hsla(picker.hue, 0, 0.5, 1) }
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#ff000000" }
                    GradientStop { position: 0.5; color: "#00000000" }
                    GradientStop { position: 0.5; color: "#00ffffff" }
                    GradientStop { position: 1; color: "#ffffffff" }
                }
            }
        }
    }

    SectionHeader {
        title: "Theme"
        accent: root.accent
    }

    GridLayout {
        id: grid
        Layout.fillWidth: true
        columns: 5
        columnSpacing: 10
        rowSpacing: 12

        Repeater {
            model: root.model
            delegate: T.RadioButton {
                id: cell
                required property string themeId
                required property string name
                required property color swatchColor
                required property var accents
                required property bool selected

                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                implicitHeight: column.implicitHeight
                Accessible.name: name
                autoExclusive: false
                checkable: true
                checked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: cell.selected
                indicator: null
                onClicked: {
                    root.model.select(themeId)
                    checked = Qt.binding(() => cell.selected)
                }

                FocusRing { gap: 2; radius: 12 }
                contentItem: Column {
                    id: column
                    spacing: 7

                    Rectangle {
                        width: cell.width
                        height: 46
                        radius: 10
                        color: cell.swatchColor
                        border.width: cell.selected ? 2 : 1
                        border.color: cell.selected ? Theme.accentColor(0) : Theme.tint(Theme.text, 0.12)

                        Row {
                            anchors.centerIn: parent
                            spacing: 3
                            Repeater {
                                model: cell.accents
                                Rectangle {
                                    required property color modelData
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: modelData
                                }
                            }
                        }
                    }
                    Text {
                        width: cell.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.text
                        opacity: cell.selected ? 1 : Theme.secondaryOpacity
                        font.family: Fonts.rounded
                        font.pixelSize: 11
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }

    SettingsCard {
        visible: root.model.showsCustomEditor
        accent: root.accent

        ColourRow {
            title: "Background"
            colour: root.model.customBackground
            onPicked: (colour) => root.model.setCustomBackground(colour)
        }
        CardDivider {}
        ColourRow {
            title: "Text"
            colour: root.model.customText
            onPicked: (colour) => root.model.setCustomText(colour)
        }
        CardDivider {}
        ColourRow {
            title: "Accent"
            subtitle: "Cards, dividers and muted text are derived from these three"
            colour: root.model.customAccent
            onPicked: (colour) => root.model.setCustomAccent(colour)
        }
    }

    // A row whose trailing control is a colour well that opens the colour dialog.
    component ColourRow: SettingsRow {
        id: row
        property color colour
        signal picked(color colour)
        accent: root.accent

        T.AbstractButton {
            objectName: "colourWell-" + row.title
            implicitWidth: 44
            implicitHeight: 24
            Accessible.name: row.title
            onClicked: {
                // The window the well stands in, whenever the dialog was made.
                dialog.parentWindow = row.Window.window
                dialog.selectedColor = row.colour
                dialog.open()
                root.drawColourField(row.T.Overlay.overlay)
            }
            FocusRing { radius: 8 }
            background: Rectangle {
                radius: 6
                color: row.colour
                border.width: 1
                border.color: Theme.tint(Theme.text, 0.2)
            }
        }
        ColorDialog {
            id: dialog
            title: row.title
            options: ColorDialog.ShowAlphaChannel
            onAccepted: row.picked(selectedColor)
        }
    }
}
