#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

class QQmlComponent;
class QQuickItem;
class QQuickWindow;

// Offscreen renders of views with the software scene graph, saved as PNG files under
// $SONVYL_BUILD_DIR/screenshots, and pixel probes on them.
//
//   ScopedTheme light("chalk");
//   auto scene = ScreenshotScene::fromType("Sonvyl.Shell", "AccentToggle", {240, 60}, {{"isOn", true}});
//   ASSERT_TRUE(scene->ok()) << scene->errors();
//   QImage image = scene->save("accent-toggle-chalk");
//   EXPECT_TRUE(Screenshot::colorNear(image, {120, 30}, Theme accent...));
namespace Screenshot {
// $SONVYL_BUILD_DIR/screenshots (made when missing); the build tree's when the variable is unset.
QString directory();
// Saves as <directory>/<name>.png and gives the path.
QString save(const QImage& image, const QString& name);
// The colour at `point` is within `tolerance` of `expected` on every channel (0-255).
::testing::AssertionResult colorNear(const QImage& image, QPoint point, const QColor& expected, int tolerance = 6);
// `over` at `opacity` drawn on the opaque `under`.
QColor blend(const QColor& over, double opacity, const QColor& under);
// The theme in force's colours, as the views get them.
QColor background();
QColor text();
QColor onAccent();
QColor accent(int index = 0);
// The first item named `name` at or under `root` in the visual tree (items a Repeater makes have
// no QObject parent to search), or null.
QQuickItem* findItem(QQuickItem* root, const QString& name);
// The centre of `item` in its window's coordinates.
QPoint centreOf(const QQuickItem& item);
} // namespace Screenshot

// The theme in force for a screenshot, put back when it goes. "mono" is the dark default,
// "chalk" the light theme every view is also shot in.
class ScopedTheme
{
public:
    explicit ScopedTheme(const QString& id);
    ~ScopedTheme();
    ScopedTheme(const ScopedTheme&) = delete;
    ScopedTheme& operator=(const ScopedTheme&) = delete;

private:
    QString m_previous;
};

// One view on its own offscreen window, on the theme's background, at a fixed size.
class ScreenshotScene
{
public:
    // An inline QML document (imports included).
    static std::unique_ptr<ScreenshotScene> fromSource(const QByteArray& qml, QSize size,
                                                       const QVariantMap& properties = {});
    // A type of a module, e.g. ("Sonvyl.Shell", "SettingsCard").
    static std::unique_ptr<ScreenshotScene> fromType(const QString& module, const QString& type, QSize size,
                                                     const QVariantMap& properties = {});
    static std::unique_ptr<ScreenshotScene> fromUrl(const QUrl& url, QSize size, const QVariantMap& properties = {});
    // A window made elsewhere (a view's own Window); it is not owned.
    static std::unique_ptr<ScreenshotScene> ofWindow(QQuickWindow& window, QSize size = {});
    ~ScreenshotScene();

    bool ok() const { return m_root != nullptr; }
    QString errors() const { return m_errors; }
    std::string error() const { return m_errors.toStdString(); }
    // The view made (the window's content item for ofWindow).
    QObject* root() const { return m_root; }
    QQuickItem* item() const;
    QQuickWindow& window() const { return *m_window; }

    // Renders the scene as it is now.
    QImage grab();
    // Renders and saves under `name`; gives the image.
    QImage save(const QString& name);

private:
    ScreenshotScene() = default;
    void create(QQmlComponent& component, QSize size, const QVariantMap& properties);
    void show(QSize size);

    QObject* m_root = nullptr;
    QQuickWindow* m_window = nullptr;
    bool m_ownsWindow = false;
    QString m_errors;
};
