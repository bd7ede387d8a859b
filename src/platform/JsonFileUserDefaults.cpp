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
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Writes are gathered for at most this long before they reach the disk.
constexpr double kCoalesceSeconds = 1.0;
// Far beyond any settings a person makes; a larger file is not ours to read into memory.
constexpr qint64 kMaxFileBytes = qint64(16) << 20;

// Where writes go: a link's target (followed through a chain of links, also when the last one
// dangles), else the path itself.
QString writeTarget(const QString& path)
{
    QString target = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            return target;
        target = info.symLinkTarget();
    }
    return path;
}

// The whole file, when it is a regular file of a sane size; else nothing, with the reason.
std::optional<QByteArray> readSettingsFile(const QString& path, QString* reason)
{
    const QByteArray native = QFile::encodeName(path);
    // Without blocking: a FIFO put in the file's place must not hold start-up in open().
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason = QStringLiteral("not a regular file");
        return std::nullopt;
    }
    if (st.st_size > kMaxFileBytes) {
        *reason = QStringLiteral("larger than %1 MB").arg(kMaxFileBytes >> 20);
        return std::nullopt;
    }
    QByteArray data;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0)
            return data;
        if (data.size() + n > kMaxFileBytes) {
            *reason = QStringLiteral("larger than %1 MB").arg(kMaxFileBytes >> 20);
            return std::nullopt;
        }
        data.append(chunk, qsizetype(n));
    }
}
} // namespace

JsonFileUserDefaults::JsonFileUserDefaults(MainQueue& mainQueue)
    : JsonFileUserDefaults(Paths::settingsFile(), mainQueue)
{}

JsonFileUserDefaults::JsonFileUserDefaults(const QString& path, MainQueue& mainQueue)
    : m_path(path), m_mainQueue(mainQueue)
{
    load();
}

JsonFileUserDefaults::~JsonFileUserDefaults()
{
    flush();
}

void JsonFileUserDefaults::load()
{
    struct stat st
    {
    };
    // No file yet (its folder may be missing, or something else may stand where the folder goes):
    // the first write makes it, once it can.
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return;
    QString reason;
    const std::optional<QByteArray> data = readSettingsFile(m_path, &reason);
    if (!data) {
        qCWarning(lcSettings, "cannot read %s: %s; using defaults, and changes will not be saved", qPrintable(m_path),
                  qPrintable(reason));
        m_diskLocked = true;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        m_object = document.object();
        return;
    }

    // Keep what the user had before anything can replace it; beside a link's target, which is
    // what the link's owner keeps.
    const QString target = writeTarget(m_path);
    const QString badPath = target + QStringLiteral(".bad");
    const QByteArray nativeTarget = QFile::encodeName(target);
    const QByteArray nativeBad = QFile::encodeName(badPath);
    bool kept = std::rename(nativeTarget.constData(), nativeBad.constData()) == 0;
    const int renameError = errno;
    if (!kept) {
        QFile::remove(badPath);
        kept = QFile::copy(target, badPath);
    }
    if (!kept) {
        qCWarning(lcSettings,
                  "settings file %s is not a json object; cannot keep it as %s (%s): using defaults, "
                  "and changes will not be saved",
                  qPrintable(m_path), qPrintable(badPath), std::strerror(renameError));
        m_diskLocked = true;
        return;
    }
    qCWarning(lcSettings, "settings file %s is not a json object; kept as %s, using defaults", qPrintable(m_path),
              qPrintable(badPath));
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
    m_mainQueue.asyncAfter(&m_lifetime, kCoalesceSeconds, [this] {
        m_writeScheduled = false;
        flush();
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
    // Through a link to its target, replaced beside it: a settings file kept with the user's
    // dotfiles stays where it is, and the link stays a link.
    const QString target = writeTarget(m_path);
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcSettings, "cannot write %s: cannot create folder %s", qPrintable(target),
                  qPrintable(info.absolutePath()));
        return false;
    }
    // The file keeps its mode; a new one is private.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        mode = st.st_mode & 07777;
    // Same folder, so the rename is atomic; no fsync, a crash loses at most the last second.
    QTemporaryFile temp(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        qCWarning(lcSettings, "cannot write %s: %s", qPrintable(target), qPrintable(temp.errorString()));
        return false;
    }
    const QByteArray data = QJsonDocument(m_object).toJson(QJsonDocument::Indented);
    if (temp.write(data) != data.size() || !temp.flush()) {
        qCWarning(lcSettings, "cannot write %s: %s", qPrintable(target), qPrintable(temp.errorString()));
        return false;
    }
    if (::fchmod(temp.handle(), mode) != 0)
        qCWarning(lcSettings, "cannot keep the mode of %s: %s", qPrintable(target), std::strerror(errno));
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        qCWarning(lcSettings, "cannot replace %s: %s", qPrintable(target), std::strerror(errno));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}
