import QtQuick

// A section's title over its card: capitals, small, bold and faint.
PlainLabel {
    property string title

    text: title.toUpperCase()
    leftPadding: 4
    topPadding: 2
    font.family: Fonts.rounded
    font.pixelSize: 9
    font.weight: Font.Bold
    color: Theme.tint(Theme.text, Theme.dimOpacity)
    Accessible.role: Accessible.Heading
    Accessible.name: title
}
