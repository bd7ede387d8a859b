#pragma once

class QQmlEngine;

// The one QML engine every window shares, made when the first window needs it: nothing of
// Qt Quick is loaded while only the tray icon shows.
class UiEngine
{
public:
    static QQmlEngine& shared();
    static bool exists();
    // Tests and the quit path: the engine goes before the services its singletons point at.
    static void destroy();
};
