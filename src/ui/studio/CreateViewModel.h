#pragma once

#include "app/AppServices.h"
#include "core/audio/SynthParams.h"
#include "ui/studio/StudioKnob.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>

class SamplePlayer;
struct AppServices;

// The switch designer: four knobs and a switch shape one synthesised click, "Preview" plays a
// fresh take of it, "Save" writes it as the user kit "custom-<slug>" and makes it the main kit.
class CreateViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float bodyHz READ bodyHz WRITE setBodyHz NOTIFY paramsChanged)
    Q_PROPERTY(float click READ click WRITE setClick NOTIFY paramsChanged)
    Q_PROPERTY(float decayMs READ decayMs WRITE setDecayMs NOTIFY paramsChanged)
    Q_PROPERTY(float toneHz READ toneHz WRITE setToneHz NOTIFY paramsChanged)
    Q_PROPERTY(bool clicky READ clicky WRITE setClicky NOTIFY paramsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY nameChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY statusChanged)
    Q_PROPERTY(QVariantList knobs READ knobs CONSTANT)

public:
    // Writes the designed kit; gives its folder, or an empty text and *error.
    using KitWriter = std::function<QString(const QString& name, const SynthParams& params, QString* error)>;

    // Depth, Click, Sustain, Tone: the grid's order.
    static const std::array<StudioKnob, 4> kKnobs;
    static constexpr SynthParams kInitialParams{150.0f, 0.9f, 45.0f, 5200.0f, false};

    // Writes into the kit store's own user kit folder and previews through the context's player.
    explicit CreateViewModel(const AppServices& services, QObject* parent = nullptr);
    CreateViewModel(const AppServices& services, SamplePlayer& previewPlayer, KitWriter writer,
                    QObject* parent = nullptr);

    const SynthParams& params() const { return m_params; }
    float bodyHz() const { return m_params.bodyHz; }
    float click() const { return m_params.click; }
    float decayMs() const { return m_params.decayMs; }
    float toneHz() const { return m_params.toneHz; }
    bool clicky() const { return m_params.clicky; }
    // Each clamps to its knob's range.
    void setBodyHz(float value) { setField(&SynthParams::bodyHz, 0, value); }
    void setClick(float value) { setField(&SynthParams::click, 1, value); }
    void setDecayMs(float value) { setField(&SynthParams::decayMs, 2, value); }
    void setToneHz(float value) { setField(&SynthParams::toneHz, 3, value); }
    void setClicky(bool value);
    QString name() const { return m_name; }
    void setName(const QString& value);
    // False while the name is only spaces and tabs.
    bool canSave() const { return !trimmedName().isEmpty(); }
    QString status() const { return m_status; }
    bool hasStatus() const { return !m_status.isNull(); }
    QVariantList knobs() const;

    // Spaces and tabs trimmed from both ends (other white space is part of the name).
    QString trimmedName() const;
    // "custom-" and the slug of the name: the id the writer gives the kit.
    static QString kitIdForName(const QString& name);

    // Each time the page is shown: the initial shape, name and no status.
    Q_INVOKABLE void begin();
    // One key-down click with a new seed, straight to the player: no kit, mix or tuning.
    Q_INVOKABLE void preview();
    // Write, reload the kits, make the new kit the main kit (no demo), report. Does nothing while
    // the name is blank.
    Q_INVOKABLE void save();

signals:
    void paramsChanged();
    void nameChanged();
    void statusChanged();

private:
    void setField(float SynthParams::*field, int knob, float value);
    void setStatus(const QString& status);

    const AppServices& m_services;
    SamplePlayer& m_previewPlayer;
    KitWriter m_writer;
    RandomSource* m_random;
    SynthParams m_params = kInitialParams;
    QString m_name = QStringLiteral("My Switch");
    QString m_status;
};
