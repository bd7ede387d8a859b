#pragma once

#include <QLoggingCategory>

// The shell's views and themes.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
