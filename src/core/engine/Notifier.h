#pragma once

#include <QString>

// User notices shown by the desktop. Posting never blocks; a notice the desktop cannot show is
// dropped. A notice replaces the one posted before it under the same identifier.
class Notifier
{
public:
    virtual ~Notifier() = default;
    virtual void post(const QString& identifier, const QString& title, const QString& body) = 0;
};
