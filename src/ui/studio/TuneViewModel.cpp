#include "ui/studio/TuneViewModel.h"

#include "app/AppServices.h"
#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"

#include <cmath>

const std::array<StudioKnob, 4> TuneViewModel::kKnobs = {{
    {"pitch", "Pitch", 0.8f, 1.25f, 1.0f, "deeper", "higher"},
    {"gain", "Loudness", 0.0f, 1.5f, 1.0f, "quiet", "loud"},
    {"variation", "Variation", 0.0f, 0.08f, 0.04f, "uniform", "organic"},
    {"panWidth", "Stereo", 0.0f, 1.0f, 1.0f, "mono", "wide"},
}};

TuneViewModel::TuneViewModel(const AppServices& services, QObject* parent)
    : QObject(parent), m_services(services), m_testStrip(services.soundEngine, &services.mainQueue, this)
{}

QString TuneViewModel::title() const
{
    return QStringLiteral("Tune \u201C") + m_packName + QStringLiteral("\u201D");
}

QVariantList TuneViewModel::knobs() const
{
    QVariantList list;
    for (const StudioKnob& knob : kKnobs)
        list.append(knob.toVariant());
    return list;
}

void TuneViewModel::load()
{
    const SoundpackPtr kit = m_services.soundEngine.currentPack();
    m_packName = kit ? kit->config.metadata.name : QStringLiteral("None");
    m_packId = kit ? QString::fromStdString(kit->id()) : QString();
    // The view starts afresh at every showing: without a kit that is the neutral tuning.
    m_tuning = kit ? m_services.settings.kitTunings().tuning(kit->id()) : PackTuning::neutral();
    emit packChanged();
    emit tuningChanged();
}

void TuneViewModel::reset()
{
    const bool changed = !(m_tuning == PackTuning::neutral());
    m_tuning = PackTuning::neutral();
    if (changed)
        emit tuningChanged();
    save();
}

void TuneViewModel::setField(float PackTuning::*field, int knob, float value)
{
    // A knob never leaves its range, and nothing outside it (or not a number) is ever stored.
    if (!std::isfinite(value))
        return;
    const float clamped = kKnobs[size_t(knob)].clamp(value);
    if (m_tuning.*field == clamped)
        return;
    m_tuning.*field = clamped;
    emit tuningChanged();
    save();
}

void TuneViewModel::save()
{
    // Without a kit the knobs only move the view.
    if (!m_packId.isEmpty())
        m_services.settings.kitTunings().setTuning(m_tuning, m_packId.toStdString());
}
