import QtQuick
import QtTest
import Sonvyl.Shell
import SonvylTest

Item {
    width: 400
    height: 300

    TonePad {
        id: pad
        width: 320
        height: 190
        settings: TestSettings
        pitchRange: [0.85, 1.15]
    }

    TestCase {
        name: "TonePad"
        when: windowShown

        function test_dragSetsPitchAcrossAndBrightnessUpAndClamps() {
            mousePress(pad, 12, 12)
            fuzzyCompare(TestSettings.tonePitch, 0.85, 1e-6)
            fuzzyCompare(TestSettings.toneBrightness, 1, 1e-6)
            mouseMove(pad, 160, 95, -1, Qt.LeftButton)
            fuzzyCompare(TestSettings.tonePitch, 1.0, 1e-6)
            fuzzyCompare(TestSettings.toneBrightness, 0.5, 1e-6)
            mouseMove(pad, 390, 290, -1, Qt.LeftButton)
            mouseRelease(pad, 390, 290)
            fuzzyCompare(TestSettings.tonePitch, 1.15, 1e-6)
            compare(TestSettings.toneBrightness, 0)
        }

        // The wheel scrolls the page the pad sits in; it never moves the voicing.
        function test_wheelLeavesTheVoicingAlone() {
            mouseClick(pad, 160, 95)
            var brightness = TestSettings.toneBrightness
            var pitch = TestSettings.tonePitch
            mouseWheel(pad, 160, 95, 0, 120)
            compare(TestSettings.toneBrightness, brightness)
            compare(TestSettings.tonePitch, pitch)
        }

        function test_doubleClickSetsBothToOne() {
            mouseClick(pad, 20, 170)
            mouseDoubleClickSequence(pad, 20, 170)
            compare(TestSettings.tonePitch, 1)
            compare(TestSettings.toneBrightness, 1)
        }
    }
}
