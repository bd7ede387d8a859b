#pragma once

// Haptic feedback for the knob's detents. Linux has no such device: the desktop's is a no-op,
// tests record what was played.
class Haptics
{
public:
    enum class Pattern {
        LevelChange,
        Alignment,
    };

    virtual ~Haptics() = default;
    virtual void play(Pattern pattern) = 0;

    // The no-op every knob uses unless told otherwise.
    static Haptics& none();
};
