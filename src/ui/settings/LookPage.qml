import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The look page's own section: the theme swatches and, for the custom theme, the editor of its
// colours. `model` is a ThemeGridModel.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    spacing: 12

    ThemeGrid {
        objectName: "themeGrid"
        Layout.fillWidth: true
        model: root.model
        accent: root.accent
    }
}
