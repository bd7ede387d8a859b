#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MainQueue;
class SettingsStore;
class KitSelection;
class SoundEngine;
class SoundpackStore;

// The sound engine's main-thread operations as QML and the view models call them: the kit
// switch, the current kit, the previews and the bell. The key road is not touched. The current
// kit is compared with the one last announced whenever the engine announces one, after each
// switch made here and after the kit selection's follow-up to a reload of the kits.
class CoreSound final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the desktop shell over the sound engine")
    Q_PROPERTY(QString currentPackId READ currentPackId NOTIFY currentPackChanged)
    Q_PROPERTY(QString currentPackName READ currentPackName NOTIFY currentPackChanged)

public:
    CoreSound(std::weak_ptr<SoundEngine> engine, KitSelection* selection, SoundpackStore& packStore,
              MainQueue& mainQueue, QObject* parent = nullptr);

    QString currentPackId() const;
    QString currentPackName() const;

    // Resolves the id as the store does (an unknown id falls back) and chooses it; gives whether
    // a kit was chosen.
    Q_INVOKABLE bool setPack(const QString& id);
    Q_INVOKABLE void playPackDemo();
    Q_INVOKABLE void previewKey(qint64 keyCode);
    Q_INVOKABLE void playDing();
    // The mouse sound `optionId` names ("synth-soft", a kit id, "match-keyboard").
    Q_INVOKABLE void playMouse(bool left, bool down, const QString& optionId);

    // Compares the engine's current kit with the one last announced.
    void refresh();

signals:
    void currentPackChanged();

private:
    // Two hops: the first lands in the turn after the kits change, where the kit selection's
    // follow-up is already booked; the second runs after it.
    void refreshAfterPass();

    std::weak_ptr<SoundEngine> m_engine;
    KitSelection* m_selection;
    SoundpackStore& m_packStore;
    MainQueue& m_mainQueue;
    std::shared_ptr<CoreSound*> m_self;
    QString m_shownId;
};
