#pragma once

#include <QObject>
#include <QString>

inline const QString kSettingsChangedNotification = QStringLiteral("sonvylSettingsChanged");
inline const QString kMixChangedNotification = QStringLiteral("sonvylMixChanged");

// In-process notifications, delivered synchronously on the posting thread to observers
// connected directly; an observer that wants a later turn of the main loop connects queued.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void post(const QString& name) { emit posted(name); }

    template <typename Fn>
    QMetaObject::Connection observe(const QString& name, const QObject* context, Fn fn,
                                    Qt::ConnectionType type = Qt::DirectConnection)
    {
        return connect(
            this, &NotificationCenter::posted, context,
            [name, fn = std::move(fn)](const QString& posted) {
                if (posted == name)
                    fn();
            },
            type);
    }

signals:
    void posted(const QString& name);
};
