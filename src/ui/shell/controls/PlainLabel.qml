import QtQuick

// A text shown exactly as written, never as markup: names, blurbs and labels come from files a
// user may have edited, and rich text would draw their tags and fetch their images. It carries
// its text as its accessible name.
Text {
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Fonts.sans
    font.pixelSize: Fonts.callout
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
