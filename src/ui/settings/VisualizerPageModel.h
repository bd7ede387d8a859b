#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class PickerListModel;
class Preferences;
class SettingsStore;
struct AppServices;

// The overlay section of the look page: its two switches bind straight to the store; the size
// and position pickers mark the stored value's entry, or none for a value they do not list.
class VisualizerPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(QObject* sizes READ sizes CONSTANT)
    Q_PROPERTY(QObject* positions READ positions CONSTANT)
    Q_PROPERTY(int sizeIndex READ sizeIndex NOTIFY sizeIndexChanged)
    Q_PROPERTY(int positionIndex READ positionIndex NOTIFY positionIndexChanged)
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY showsHintChanged)
    Q_PROPERTY(QVariantList previewChips READ previewChips CONSTANT)

public:
    static constexpr float kPreviewCapSize = 40.0f;

    explicit VisualizerPageModel(const AppServices& services, QObject* parent = nullptr);
    explicit VisualizerPageModel(SettingsStore& settings, QObject* parent = nullptr);

    SettingsStore* settings() const { return &m_settings; }
    Preferences* preferences() const;
    PickerListModel* sizes() const { return m_sizes; }
    PickerListModel* positions() const { return m_positions; }
    int sizeIndex() const;
    int positionIndex() const;
    bool showsHint() const;
    // The still preview: "H", "I" and a shortcut, whatever the size and position settings say.
    QVariantList previewChips() const;

    Q_INVOKABLE void chooseSize(int row);
    Q_INVOKABLE void choosePosition(int row);

signals:
    void sizeIndexChanged();
    void positionIndexChanged();
    void showsHintChanged();

private:
    SettingsStore& m_settings;
    PickerListModel* m_sizes;
    PickerListModel* m_positions;
};
