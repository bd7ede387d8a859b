import QtQuick
import QtTest
import Sonvyl.Shell

Item {
    width: 200
    height: 200

    Knob {
        id: knob
        width: 78
        title: "Brightness"
        caption: ["Dark", "Open"]
        range: [0, 1]
        defaultValue: 0.25
    }
    SignalSpy {
        id: moved
        target: knob
        signalName: "moved"
    }

    TestCase {
        name: "Knob"
        when: windowShown

        function init() {
            knob.value = 0.5
            moved.clear()
        }

        // Shift during a drag is in the logic's tests: this Qt's mouseMove carries no modifiers.
        function test_dragUpRaisesAndDownLowers() {
            mousePress(knob, 39, 39)
            mouseMove(knob, 39, 26, -1, Qt.LeftButton)
            mouseMove(knob, 39, 14, -1, Qt.LeftButton)
            mouseRelease(knob, 39, 14)
            fuzzyCompare(knob.value, 0.75, 1e-5)
            verify(moved.count >= 2)

            mousePress(knob, 39, 39)
            mouseMove(knob, 39, 59, -1, Qt.LeftButton)
            mouseRelease(knob, 39, 59)
            fuzzyCompare(knob.value, 0.55, 1e-5)
        }

        function test_dragPastTheEndClamps() {
            mousePress(knob, 39, 39)
            mouseMove(knob, 39, 140, -1, Qt.LeftButton)
            mouseRelease(knob, 39, 140)
            compare(knob.value, 0)
        }

        function test_aPressOutsideTheCircleDoesNothing() {
            mousePress(knob, 2, 2)
            mouseMove(knob, 2, 60, -1, Qt.LeftButton)
            mouseRelease(knob, 2, 60)
            compare(knob.value, 0.5)
            compare(moved.count, 0)
        }

        // The wheel scrolls the page the knob sits in; it never turns the knob.
        function test_wheelLeavesTheValueAlone() {
            var before = knob.value
            mouseWheel(knob, 39, 39, 0, 120)
            compare(knob.value, before)
            mouseWheel(knob, 39, 39, 0, -240, Qt.NoButton, Qt.ShiftModifier)
            compare(knob.value, before)
        }

        function test_doubleClickReturnsToTheDefault() {
            mouseDoubleClickSequence(knob, 39, 39)
            compare(knob.value, 0.25)
            compare(knob.logic.percent, 25)
            compare(moved.count, 1)
        }
    }
}
