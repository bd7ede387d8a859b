#include "app/SingleInstance.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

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
    // Asking, clearing a stale socket and listening are one step under the lock: two launches at
    // once would otherwise both find nobody, and the second would unlink the first one's socket.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // only a lock whose process is gone is stale
    if (!lock.tryLock(5000)) {
        if (askRunningInstance())
            return false;
        qCWarning(lcApp, "cannot take the launch lock; other launches will not find this one");
        return true;
    }
    if (askRunningInstance())
        return false;
    // Nobody answered: a socket file left by a crashed instance is stale.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        qCWarning(lcApp, "cannot listen for other launches: %s", qPrintable(m_server->errorString()));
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
