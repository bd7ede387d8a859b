#pragma once

#include <QLoggingCategory>

// The tray icon and its panel.
Q_DECLARE_LOGGING_CATEGORY(lcTray)
