#include "desktop/SingleInstance.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {
const QByteArray kReopen = QByteArrayLiteral("reopen\n");

QString defaultSocketPath()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString dir = (!runtime.isEmpty() && QDir(runtime).exists()) ? runtime : Paths::configDirectory();
    return dir + QStringLiteral("/app.morvane.sonvyl");
}
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath.isEmpty() ? defaultSocketPath() : std::move(socketPath))
{}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    // The lock goes last: a launch that takes it may clear the socket at once.
    m_lock.reset();
}

bool SingleInstance::askRunningInstance()
{
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (!probe.waitForConnected(500))
        return false;
    probe.write(kReopen);
    probe.waitForBytesWritten(500);
    probe.disconnectFromServer();
    return true;
}

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The instance holds the lock for its whole run, so the lock alone decides: a launch that
    // cannot take it never runs, even when the socket cannot be made or reached.
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // only a lock whose process is gone is stale
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcApp, "cannot make the launch lock %s; other launches will not find this one",
                      qPrintable(m_lock->fileName()));
            return true;
        }
        // The running one may be a moment from listening, when two launches came at once.
        QElapsedTimer waited;
        waited.start();
        do {
            if (askRunningInstance())
                return false;
            QThread::msleep(100);
        } while (waited.elapsed() < kAnswerWaitMs);
        qCWarning(lcApp, "another instance holds %s but does not answer; this one does not start",
                  qPrintable(m_lock->fileName()));
        return false;
    }
    // One that kept no lock (an older build) still answers on the socket.
    if (askRunningInstance())
        return false;
    // Nobody else can be starting now: a socket file left by a crashed instance is stale.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        qCWarning(lcApp, "cannot listen on %s: %s; other launches will not start, nor reach this one",
                  qPrintable(m_path), qPrintable(m_server->errorString()));
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().startsWith(kReopen.trimmed()))
                    emit reopenRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}
