#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcAudio, "app.morvane.sonvyl.audio")
Q_LOGGING_CATEGORY(lcEvents, "app.morvane.sonvyl.events")
Q_LOGGING_CATEGORY(lcSoundpacks, "app.morvane.sonvyl.soundpacks")
Q_LOGGING_CATEGORY(lcApp, "app.morvane.sonvyl.app")
Q_LOGGING_CATEGORY(lcSettings, "app.morvane.sonvyl.settings")
