#include "platform/JsonFileUserDefaults.h"

#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// Writes are gathered for at most this long before they reach the disk.
constexpr double kCoalesceSeconds = 1.0;
} // namespace

JsonFileUserDefaults::JsonFileUserDefaults(MainQueue& mainQueue)
    : JsonFileUserDefaults(Paths::settingsFile(), mainQueue)
{}

JsonFileUserDefaults::JsonFileUserDefaults(const QString& path, MainQueue& mainQueue)
    : m_path(path), m_mainQueue(mainQueue), m_self(std::make_shared<JsonFileUserDefaults*>(this))
{
    load();
}

JsonFileUserDefaults::~JsonFileUserDefaults()
{
    flush();
}

void JsonFileUserDefaults::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSettings, "cannot read %s: %s; changes will not be saved", qPrintable(m_path),
                  qPrintable(file.errorString()));
        m_diskLocked = true;
        return;
    }
    const QByteArray data = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        m_object = document.object();
        return;
    }

    // Keep what the user had before anything can replace it.
    const QString badPath = m_path + QStringLiteral(".bad");
    qCWarning(lcSettings, "settings file %s is not a json object; kept as %s, using defaults", qPrintable(m_path),
              qPrintable(badPath));
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(badPath).constData()) == 0)
        return;
    const int renameError = errno;
    QFile::remove(badPath);
    if (QFile::copy(m_path, badPath))
        return;
    qCWarning(lcSettings, "cannot keep %s (%s); changes will not be saved", qPrintable(m_path),
              std::strerror(renameError));
    m_diskLocked = true;
}

std::optional<QJsonValue> JsonFileUserDefaults::value(const QString& key) const
{
    auto it = m_object.constFind(key);
    if (it == m_object.constEnd())
        return std::nullopt;
    return it.value();
}

void JsonFileUserDefaults::setValue(const QString& key, const QJsonValue& value)
{
    m_object.insert(key, value);
    changed();
}

void JsonFileUserDefaults::remove(const QString& key)
{
    m_object.remove(key);
    changed();
}

void JsonFileUserDefaults::changed()
{
    m_dirty = true;
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    std::weak_ptr<JsonFileUserDefaults*> weak = m_self;
    m_mainQueue.asyncAfter(kCoalesceSeconds, [weak] {
        if (auto self = weak.lock()) {
            (*self)->m_writeScheduled = false;
            (*self)->flush();
        }
    });
}

void JsonFileUserDefaults::flush()
{
    if (m_dirty && writeFile())
        m_dirty = false;
}

bool JsonFileUserDefaults::writeFile()
{
    if (m_diskLocked)
        return false;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcSettings, "cannot create folder %s", qPrintable(info.absolutePath()));
        return false;
    }
    // Same folder, so the rename is atomic; no fsync, a crash loses at most the last second.
    QTemporaryFile temp(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        qCWarning(lcSettings, "cannot write settings: %s", qPrintable(temp.errorString()));
        return false;
    }
    const QByteArray data = QJsonDocument(m_object).toJson(QJsonDocument::Indented);
    if (temp.write(data) != data.size() || !temp.flush()) {
        qCWarning(lcSettings, "cannot write settings: %s", qPrintable(temp.errorString()));
        return false;
    }
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(m_path).constData()) != 0) {
        qCWarning(lcSettings, "cannot replace %s: %s", qPrintable(m_path), std::strerror(errno));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}
