#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running Sonvyl per user. The first instance listens on a local socket; a later launch
// connects, asks it to re-open (show the settings window on its last page) and exits.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `socketPath` defaults to $XDG_RUNTIME_DIR/app.morvane.sonvyl (or the config folder).
    explicit SingleInstance(QString socketPath = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one instance. False when another instance answered:
    // it has been asked to re-open and this process should exit.
    bool claim();

    QString socketPath() const { return m_path; }

signals:
    void reopenRequested();

private:
    bool askRunningInstance();

    QString m_path;
    QLocalServer* m_server = nullptr;
};
