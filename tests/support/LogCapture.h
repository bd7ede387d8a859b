#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// Collects the warnings and critical lines of one log category for as long as it lives.
class LogCapture
{
public:
    explicit LogCapture(const char* category)
    {
        std::lock_guard lock(s_mutex);
        s_category = category;
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard lock(s_mutex);
        return s_lines;
    }
    // Whether some line holds every one of the parts.
    bool has(std::initializer_list<std::string> parts) const
    {
        const std::vector<std::string> all = lines();
        return std::any_of(all.begin(), all.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& p) { return line.find(p) != std::string::npos; });
        });
    }
    void clear()
    {
        std::lock_guard lock(s_mutex);
        s_lines.clear();
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtWarningMsg && type != QtCriticalMsg)
            return;
        std::lock_guard lock(s_mutex);
        if (s_category == context.category)
            s_lines.push_back(message.toStdString());
    }

    QtMessageHandler m_previous = nullptr;
    static inline std::mutex s_mutex;
    static inline QByteArray s_category;
    static inline std::vector<std::string> s_lines;
};
