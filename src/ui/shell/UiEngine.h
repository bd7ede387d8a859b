#pragma once

class CoreFace;
class QQmlEngine;
class ThemeStore;

// The one QML engine every window shares, made when the first window needs it: nothing of
// Qt Quick is loaded while only the tray icon shows. QML reaches the shared services through
// the singletons of Sonvyl.Shell: ThemeStore (with Theme, Fonts and Motion) and Core.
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
    // The core's face (the singleton Core); without one, a face with nothing behind it.
    static void setCore(CoreFace* core);
    static CoreFace& core();
};
