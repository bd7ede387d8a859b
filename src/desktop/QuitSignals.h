#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (logout sends SIGTERM or SIGHUP) take the same orderly quit path
// as the Quit command: the handler only writes to a pipe; the main loop reads it and quits.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested(int signal);

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
};
