#pragma once

#include <QVariantMap>

class QObject;
class QString;
class QQmlEngine;
class QUrl;
class ThemeStore;

// The one QML engine every window shares, made when the first window needs it: nothing of
// Qt Quick is loaded while only the tray icon shows. QML reaches the theme through the
// singletons of Sonvyl.Shell: ThemeStore (with Theme, Fonts and Motion); each view reaches the
// rest through its model.
class UiEngine
{
public:
    static QQmlEngine& shared();
    static bool exists();
    // Tests and the quit path: the engine goes before the services its singletons point at.
    static void destroy();
    // The view of the QML file at `url`, its required `properties` set, made on the shared
    // engine; null when it cannot be made (an incomplete install), with the reason logged under
    // `what` (and in `error`, when given). The caller owns it.
    static QObject* create(const QUrl& url, const QVariantMap& properties, const char* what, QString* error = nullptr);

    // The theme store the Theme singleton reads; the desktop shell sets it at launch. Without
    // one, a store over in-memory defaults (tests, tools).
    static void setThemeStore(ThemeStore* store);
    static ThemeStore& themeStore();
};
