#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

// A loopback HTTPS server with a certificate made for the test, answering every request with `body`.
class FeedServer
{
public:
    explicit FeedServer(QByteArray body) : m_body(std::move(body))
    {
        QString key = m_dir.filePath("key.pem"), cert = m_dir.filePath("cert.pem");
        int rc = QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                               cert, "-days", "1", "-subj", "/CN=localhost", "-addext",
                                               "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        if (rc != 0)
            return;
        QFile kf(key), cf(cert);
        kf.open(QIODevice::ReadOnly);
        cf.open(QIODevice::ReadOnly);
        m_cert = QSslCertificate(cf.readAll());
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(m_cert);
        server.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(server);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, [this] {
            while (auto* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    bool ok() const { return m_server.isListening(); }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/feed.json").arg(m_server.serverPort()); }
    QSslConfiguration clientConfig() const
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates({m_cert});
        return c;
    }
    int requests = 0;

private:
    QTemporaryDir m_dir;
    QByteArray m_body;
    QSslCertificate m_cert;
    QSslServer m_server;
};
