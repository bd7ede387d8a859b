import QtQuick

// The theme mapped onto a window's style palette, window-wide: what the style draws (tooltips,
// menus, scroll bars, text selections, dialogs) takes the theme's light or dark look, and follows
// a theme change. Declared inside the window it themes, or inside an item the window holds.
QtObject {
    id: mapping

    // The window whose palette it sets; nothing while null.
    property var target: null

    // Taken once per window, not bound: the window's palette notifies every colour set here.
    property var palette: null

    onTargetChanged: palette = target ? target.palette : null
    Component.onCompleted: palette = target ? target.palette : null

    function over(opacity) {
        return Qt.tint(Theme.background, Theme.tint(Theme.text, opacity))
    }

    property list<QtObject> roles: [
        Binding { target: mapping.palette; property: "window"; value: Theme.background },
        Binding { target: mapping.palette; property: "windowText"; value: Theme.text },
        Binding { target: mapping.palette; property: "base"; value: Theme.background },
        Binding { target: mapping.palette; property: "text"; value: Theme.text },
        Binding { target: mapping.palette; property: "button"; value: mapping.over(0.08) },
        Binding { target: mapping.palette; property: "buttonText"; value: Theme.text },
        // Selections follow the theme in force; the default accent stays what it was first.
        Binding { target: mapping.palette; property: "highlight"; value: Theme.accentColor(0) },
        Binding { target: mapping.palette; property: "highlightedText"; value: Theme.onAccent },
        Binding { target: mapping.palette; property: "light"; value: mapping.over(0.12) },
        Binding { target: mapping.palette; property: "mid"; value: mapping.over(0.3) },
        Binding { target: mapping.palette; property: "dark"; value: mapping.over(0.45) }
    ]
}
