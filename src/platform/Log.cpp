#include "platform/Log.h"

// Warnings and errors print by default; info and debug lines (the meter, the backend chosen,
// connections restored) only when turned on with QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcAudio, "app.morvane.sonvyl.audio", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEvents, "app.morvane.sonvyl.events", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSoundpacks, "app.morvane.sonvyl.soundpacks", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "app.morvane.sonvyl.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "app.morvane.sonvyl.settings", QtWarningMsg)
