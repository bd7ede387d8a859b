#pragma once

#include <QObject>

// Return and Enter press the focused button of any of our windows, as Space does. Qt Quick's
// buttons take Space only; the event filter hands them the Space a Return stands for.
class ReturnActivatesButtons final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Installs one filter on the application, owned by `owner`.
    static void install(QObject& owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
