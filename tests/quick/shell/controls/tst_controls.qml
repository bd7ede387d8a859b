import QtQuick
import QtTest
import Sonvyl.Shell

Item {
    width: 400
    height: 300

    AccentToggle {
        id: toggle
    }
    CheckDot {
        id: dot
        x: 60
        disabled: true
    }
    SettingsRow {
        id: row
        y: 40
        width: 300
        title: "Modifier key sounds"
        AccentToggle {}
    }
    InfoDot {
        id: info
        x: 200
        y: 200
        text: "Hello"
    }

    TestCase {
        name: "SharedControls"
        when: windowShown

        function test_toggleFlipsAndItsKnobSpringsAcross() {
            const knob = toggle.contentItem.children[0]
            compare(toggle.isOn, false)
            tryCompare(knob, "x", (toggle.width - knob.width) / 2 - 8)
            mouseClick(toggle)
            compare(toggle.isOn, true)
            tryCompare(knob, "x", (toggle.width - knob.width) / 2 + 8)
        }

        function test_disabledCheckDotIgnoresClicksInBothStates() {
            for (const on of [false, true]) {
                dot.isOn = on
                mouseClick(dot)
                compare(dot.isOn, on)
                compare(dot.opacity, 0.4)
            }
            dot.disabled = false
            mouseClick(dot)
            compare(dot.isOn, false)
            compare(dot.opacity, 1)
            dot.disabled = true
        }

        function test_rowWithoutSubtitleIsAtLeast48High() {
            verify(row.height >= 48)
        }

        function test_infoDotOpensOnClickAndClosesOnAClickOutside() {
            compare(info.showing, false)
            mouseClick(info)
            compare(info.showing, true)
            mouseClick(row, 5, 5)
            tryCompare(info, "showing", false)
        }

        function test_infoDotClosesItsOwnPopupOnASecondClick() {
            mouseClick(info)
            compare(info.showing, true)
            mouseClick(info)
            wait(50)
            compare(info.showing, false)
        }
    }
}
