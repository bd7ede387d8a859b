#pragma once

#include "core/model/Soundpack.h"

#include <QObject>

class MainQueue;
class Preferences;
class SoundEngine;
class SoundpackStore;

// The user's choice of kit: the engine plays it and selectedPackId stores it. The engine owns
// the current kit; this is the one place that writes the stored choice. A choice written
// elsewhere, and a stored kit that comes back when the kits are read again, are followed on a
// later turn of the main loop. Main thread only.
class KitSelection : public QObject
{
    Q_OBJECT

public:
    enum class Preview { none, demo };

    KitSelection(SoundEngine& engine, SoundpackStore& packStore, Preferences& preferences, MainQueue& mainQueue,
                 QObject* parent = nullptr);
    ~KitSelection() override;

    // At launch: the stored choice, or the first keyboard kit. A chosen kit that is not there now
    // (on a drive not mounted, broken for a moment) stays the stored choice and the fallback
    // plays for this run only; with no choice stored, the first keyboard kit becomes it.
    void restore();
    // The engine plays `kit` and its id becomes the stored choice (written only when it differs).
    // With Preview::demo the four demo notes follow, unless previews are off.
    void choose(SoundpackPtr kit, Preview preview = Preview::none);

private:
    void scheduleFollow();
    void followStoredChoice();

    SoundEngine& m_engine;
    SoundpackStore& m_packStore;
    Preferences& m_preferences;
    MainQueue& m_mainQueue;
    bool m_writing = false;
    bool m_followPending = false;
};
