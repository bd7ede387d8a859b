import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Sonvyl.Shell

// The welcome window: an animated header, the one step that fits the process at this moment
// (move the AppImage first, grant input access, or all set), and "Quit Sonvyl".
Window {
    id: window

    required property var model

    readonly property color accent: Theme.accentColor(0)
    property bool markShown: false

    width: 470
    height: 570
    title: "Sonvyl"
    color: Theme.background
    visible: false

    // Tooltips and selections the style draws take the theme's look.
    ThemedPalette {
        target: window
    }

    onVisibleChanged: {
        if (visible)
            markShown = true
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: window.model.defaultAction()
    }

    component Paragraph: PlainLabel {
        Layout.alignment: Qt.AlignHCenter
        horizontalAlignment: Text.AlignHCenter
    }
    component Caption: PlainLabel {
        opacity: Theme.secondaryOpacity
        font.pixelSize: Fonts.caption
    }
    component StepTitle: RowLayout {
        property string text
        property string symbol
        Layout.alignment: Qt.AlignHCenter
        spacing: 6
        Glyph {
            name: parent.symbol
            color: window.accent
            size: 14
        }
        PlainLabel {
            text: parent.text
            color: window.accent
            font.family: Fonts.rounded
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    component TrayHint: Rectangle {
        id: hint
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 340
        implicitHeight: hintRow.implicitHeight + 26
        radius: 12
        color: Theme.tint(Theme.text, Theme.cardOpacity)

        RowLayout {
            id: hintRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 11

            Item {
                implicitWidth: 16
                implicitHeight: 16
                Glyph {
                    objectName: "trayArrow"
                    name: "arrow.up"
                    color: window.accent
                    size: 15
                    weight: Font.DemiBold
                    // The model steps the bob in whole pixels; the hidden step's arrow stays put.
                    y: hint.visible ? window.model.arrowOffset : 0
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    spacing: 5
                    PlainLabel {
                        text: "Sonvyl lives in your tray"
                        font.family: Fonts.rounded
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    Glyph {
                        name: "keyboard.fill"
                        color: Theme.tint(Theme.text, Theme.secondaryOpacity)
                        size: 11
                    }
                }
                Caption {
                    objectName: "quitHint"
                    text: "Click that icon for volume, switch kits and settings.\nQuit anytime with Ctrl+Q, or the tray icon → Quit."
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 38
        anchors.bottomMargin: 22
        spacing: 0

        // Header
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            AppMark {
                Layout.alignment: Qt.AlignHCenter
                accent: window.accent
                size: 76
                scale: window.markShown ? 1 : 0.85
                opacity: window.markShown ? 1 : 0
                Behavior on scale {
                    NumberAnimation {
                        duration: Motion.spring(0.45)
                        easing.type: Motion.springEasing
                        easing.overshoot: Motion.looseSpringOvershoot
                    }
                }
                Behavior on opacity {
                    NumberAnimation {
                        duration: Motion.spring(0.45)
                    }
                }
            }
            PlainLabel {
                Layout.alignment: Qt.AlignHCenter
                text: "Sonvyl"
                opacity: window.markShown ? 1 : 0
                font.family: Fonts.rounded
                font.pixelSize: 28
                font.bold: true
                Behavior on opacity {
                    NumberAnimation {
                        duration: Motion.spring(0.45)
                    }
                }
            }
            PlainLabel {
                Layout.alignment: Qt.AlignHCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Give your keyboard a voice.\nEvery key, every app."
                opacity: Theme.secondaryOpacity
                font.family: Fonts.rounded
                font.pixelSize: 13
                font.weight: Font.Medium
                lineHeightMode: Text.FixedHeight
                lineHeight: 19
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 22
        }

        // Move the AppImage first
        ColumnLayout {
            objectName: "moveStep"
            visible: window.model.step === "move"
            Layout.alignment: Qt.AlignHCenter
            spacing: 14
            StepTitle {
                text: "Move Sonvyl to ~/Applications first"
                symbol: "arrow.down.app.fill"
            }
            Paragraph {
                text: "Sonvyl is running from an AppImage outside ~/Applications, and\nits launcher and login item would lose it there. Move Sonvyl into\nyour ~/Applications folder, then open it from there."
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 9
                AccentButton {
                    objectName: "showMeButton"
                    text: "Show me Sonvyl"
                    accent: window.accent
                    onClicked: window.model.revealApp()
                }
                QuietButton {
                    objectName: "openApplicationsButton"
                    text: "Open Applications"
                    onClicked: window.model.openApplicationsFolder()
                }
            }
            Caption {
                Layout.alignment: Qt.AlignHCenter
                horizontalAlignment: Text.AlignHCenter
                text: "This window will move on by itself once you reopen Sonvyl from\n~/Applications."
            }
        }

        // Grant input access
        ColumnLayout {
            objectName: "permissionStep"
            visible: window.model.step === "permission"
            Layout.alignment: Qt.AlignHCenter
            spacing: 14
            Paragraph {
                text: "Sonvyl needs permission to play a sound the moment you press\na key. It never reads what you type — only that a key moved.\nNothing is stored. Nothing leaves your computer."
            }
            AccentButton {
                objectName: "openHelpButton"
                Layout.alignment: Qt.AlignHCenter
                text: "Open Input Access Help"
                accent: window.accent
                onClicked: window.model.openInputAccessHelp()
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 340
                spacing: 5
                Caption {
                    text: "1.  Join the input group: sudo usermod -aG input $USER"
                }
                Caption {
                    text: "2.  Log out and log in again"
                }
                Caption {
                    text: "3.  Or use an X11 session, where no access is needed"
                }
            }
            TrayHint {
                Layout.topMargin: 6
            }
        }

        // All set
        ColumnLayout {
            objectName: "allSetStep"
            visible: window.model.step === "allSet"
            Layout.alignment: Qt.AlignHCenter
            spacing: 14
            StepTitle {
                text: "You're all set"
                symbol: "checkmark.circle.fill"
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 7
                TextField {
                    id: tryField
                    objectName: "tryField"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 300
                    placeholderText: "Try typing here…"
                    placeholderTextColor: Theme.tint(Theme.text, Theme.dimOpacity)
                    color: Theme.text
                    selectionColor: Theme.tint(window.accent, 0.4)
                    selectedTextColor: Theme.text
                    font.family: Fonts.sans
                    font.pixelSize: Fonts.body
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 11
                    bottomPadding: 11
                    Accessible.name: placeholderText
                    background: Rectangle {
                        radius: 10
                        color: Theme.tint(Theme.text, Theme.cardOpacity)
                    }
                    // A focused field may take Return before the window's shortcut does.
                    onAccepted: window.model.defaultAction()
                }
                Caption {
                    Layout.alignment: Qt.AlignHCenter
                    text: "It works in every app. This field is just for show."
                    opacity: Theme.dimOpacity
                }
            }
            TrayHint {}
            AccentButton {
                objectName: "doneButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 2
                text: "Done"
                accent: window.accent
                onClicked: window.model.done()
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 22
        }

        QuietButton {
            objectName: "quitButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Quit Sonvyl"
            onClicked: window.model.quit()
        }
    }
}
