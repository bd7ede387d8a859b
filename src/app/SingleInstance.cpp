#include "app/SingleInstance.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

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

bool SingleInstance::claim()
{
    {
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(500)) {
            probe.write(kReopen);
            probe.waitForBytesWritten(500);
            probe.disconnectFromServer();
            return false;
        }
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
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
