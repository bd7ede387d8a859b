#include "desktop/LoginItem.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The [Desktop Entry] group's value of `key`, with the string escapes undone; null when absent.
QString entryValue(const QByteArray& text, const char* key)
{
    bool inEntry = false;
    const QByteArray prefix = QByteArray(key) + '=';
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry)
            continue;
        // Keys may have spaces around the "=".
        const int eq = line.indexOf('=');
        if (eq <= 0 || line.left(eq).trimmed() + '=' != prefix)
            continue;
        return QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return {};
}

bool isTrue(const QString& value)
{
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool isFalse(const QString& value)
{
    return value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}
} // namespace

XdgLoginItem::XdgLoginItem(QString entryPath, QString executable)
    : m_path(entryPath.isEmpty() ? Paths::autostartFile() : std::move(entryPath)), m_executable(std::move(executable))
{
    if (m_executable.isEmpty()) {
        // Inside an AppImage the running file lives on a mount that is gone at the next login.
        m_executable = qEnvironmentVariable("APPIMAGE");
        if (m_executable.isEmpty() && QCoreApplication::instance())
            m_executable = QCoreApplication::applicationFilePath();
    }
}

bool XdgLoginItem::isEnabled() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    return !isTrue(entryValue(text, "Hidden")) && !isFalse(entryValue(text, "X-GNOME-Autostart-enabled"));
}

QString XdgLoginItem::execValue(const QString& program)
{
    if (program.isEmpty() || program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r')))
        return {};
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : program)
        quote = quote || reserved.contains(c);
    QString value;
    if (quote) {
        // Inside quotes ", `, $ and \ take a backslash; a string value then doubles every backslash.
        QString quoted;
        for (QChar c : program) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        value = QLatin1Char('"') + quoted + QLatin1Char('"');
    } else {
        value = program;
    }
    // A lone % would start a field code.
    value.replace(QLatin1String("%"), QLatin1String("%%"));
    return value;
}

bool XdgLoginItem::registerItem()
{
    const QString exec = execValue(m_executable);
    if (exec.isEmpty()) {
        qCWarning(lcApp, "cannot add a login item: the program path cannot be written in a desktop entry");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QByteArrayLiteral("[Desktop Entry]\n"
                                              "Type=Application\n"
                                              "Name=Sonvyl\n"
                                              "Comment=Gives the keyboard a voice\n"
                                              "Exec=") +
                            exec.toUtf8() +
                            QByteArrayLiteral("\n"
                                              "Icon=app.morvane.sonvyl\n"
                                              "Terminal=false\n"
                                              "X-GNOME-Autostart-Delay=2\n");
    file.write(text);
    return file.commit();
}

bool XdgLoginItem::unregisterItem()
{
    QFile file(m_path);
    if (!file.exists())
        return true;
    return file.remove();
}
