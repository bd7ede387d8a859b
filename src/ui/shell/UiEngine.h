#pragma once

class QQmlEngine;
class ThemeStore;

// The one QML engine every window shares, made when the first window needs it: nothing of
// Qt Quick is loaded while only the tray icon shows. QML reaches the shared services through
// the singletons of Sonvyl.Shell (ThemeStore and the Theme, Fonts and Motion built on it).
class UiEngine
{
public:
    static QQmlEngine& shared();
    static bool exists();
    // Tests and the quit path: the engine goes before the services its singletons point at.
    static void destroy();

    // The theme store the Theme singleton reads; the desktop shell sets it at launch. Without
    // one, a store over in-memory defaults (tests, tools).
    static void setThemeStore(ThemeStore* store);
    static ThemeStore& themeStore();
};
