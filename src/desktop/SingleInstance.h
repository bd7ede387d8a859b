#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running Sonvyl per user. The instance holds a lock file for its whole run and listens on a
// local socket; a later launch cannot take the lock, connects, asks it to re-open (show the
// settings window on its last page) and exits, also when the socket cannot be reached.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `socketPath` defaults to $XDG_RUNTIME_DIR/app.morvane.sonvyl (or the config folder).
    explicit SingleInstance(QString socketPath = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one instance. False when another instance holds the
    // lock: it has been asked to re-open when it answers, and this process should exit.
    bool claim();

    QString socketPath() const { return m_path; }

signals:
    void reopenRequested();

private:
    bool askRunningInstance();

    // How long a launch that finds the lock taken waits for the instance to answer.
    static constexpr qint64 kAnswerWaitMs = 3000;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
