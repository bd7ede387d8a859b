pragma Singleton
import QtQuick

// Timings of every animation: state changes are springs (an OutBack ease with a small overshoot,
// about as long as the spring's response), removals short ease-outs.
QtObject {
    readonly property int springDuration: 250
    readonly property int springEasing: Easing.OutBack
    // OutBack's overshoot parameter: 0.65 peaks about 1.5 % past the target (damping 0.8),
    // 0.9 about 3 % (damping 0.75).
    readonly property real springOvershoot: 0.65
    readonly property real looseSpringOvershoot: 0.9
    readonly property int fadeDuration: 200
    readonly property int fadeEasing: Easing.OutQuad

    // A spring's response in seconds as a duration in milliseconds.
    function spring(response) {
        return Math.round(response * 1000)
    }
}
