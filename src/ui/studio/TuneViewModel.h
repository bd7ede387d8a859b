#pragma once

#include "app/AppServices.h"
#include "core/model/PackTuning.h"
#include "ui/studio/KeycapTestStripModel.h"
#include "ui/studio/StudioKnob.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <array>

struct AppServices;

// The tuner of the main kit: pitch, loudness, variation and stereo width. The store does not
// announce tunings, so this keeps its own copy, loaded each time the view is shown and written
// back on every change. It goes on tuning the kit it loaded until it is shown again.
class TuneViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString packName READ packName NOTIFY packChanged)
    Q_PROPERTY(QString packId READ packId NOTIFY packChanged)
    Q_PROPERTY(QString title READ title NOTIFY packChanged)
    Q_PROPERTY(float pitch READ pitch WRITE setPitch NOTIFY tuningChanged)
    Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY tuningChanged)
    Q_PROPERTY(float variation READ variation WRITE setVariation NOTIFY tuningChanged)
    Q_PROPERTY(float panWidth READ panWidth WRITE setPanWidth NOTIFY tuningChanged)
    Q_PROPERTY(QVariantList knobs READ knobs CONSTANT)
    Q_PROPERTY(KeycapTestStripModel* testStrip READ testStrip CONSTANT)

public:
    // Pitch, Loudness, Variation, Stereo: the grid's order.
    static const std::array<StudioKnob, 4> kKnobs;

    explicit TuneViewModel(const AppServices& services, QObject* parent = nullptr);

    QString packName() const { return m_packName; }
    QString packId() const { return m_packId; }
    QString title() const;
    const PackTuning& tuning() const { return m_tuning; }
    float pitch() const { return m_tuning.pitch; }
    float gain() const { return m_tuning.gain; }
    float variation() const { return m_tuning.variation; }
    float panWidth() const { return m_tuning.panWidth; }
    // Each clamps to its knob's range; a change is stored at once.
    void setPitch(float value) { setField(&PackTuning::pitch, 0, value); }
    void setGain(float value) { setField(&PackTuning::gain, 1, value); }
    void setVariation(float value) { setField(&PackTuning::variation, 2, value); }
    void setPanWidth(float value) { setField(&PackTuning::panWidth, 3, value); }
    QVariantList knobs() const;
    KeycapTestStripModel* testStrip() { return &m_testStrip; }

    // Each time the view is shown: the engine's current kit and its stored tuning.
    Q_INVOKABLE void load();
    // Writes the neutral tuning, even when it already was.
    Q_INVOKABLE void reset();

signals:
    void packChanged();
    void tuningChanged();

private:
    void setField(float PackTuning::*field, int knob, float value);
    void save();

    const AppServices& m_services;
    KeycapTestStripModel m_testStrip;
    PackTuning m_tuning = PackTuning::neutral();
    QString m_packName;
    QString m_packId;
};
