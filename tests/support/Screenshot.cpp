#include "support/Screenshot.h"

#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
QString buildDir()
{
    const QString env = qEnvironmentVariable("SONVYL_BUILD_DIR");
    if (!env.isEmpty())
        return env;
#ifdef SONVYL_TEST_BUILD_DIR
    return QStringLiteral(SONVYL_TEST_BUILD_DIR);
#else
    return QDir::currentPath();
#endif
}
} // namespace

QString Screenshot::directory()
{
    const QString dir = buildDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

QString Screenshot::save(const QImage& image, const QString& name)
{
    const QString path = directory() + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

::testing::AssertionResult Screenshot::colorNear(const QImage& image, QPoint point, const QColor& expected,
                                                 int tolerance)
{
    if (!image.rect().contains(point))
        return ::testing::AssertionFailure() << "point (" << point.x() << ", " << point.y() << ") outside the "
                                             << image.width() << " x " << image.height() << " image";
    const QColor got = image.pixelColor(point);
    const int worst = std::max({std::abs(got.red() - expected.red()), std::abs(got.green() - expected.green()),
                                std::abs(got.blue() - expected.blue())});
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << point.x() << ", " << point.y() << ") " << got.name().toStdString()
                                         << ", expected " << expected.name().toStdString() << " within " << tolerance;
}

QColor Screenshot::blend(const QColor& over, double opacity, const QColor& under)
{
    const auto mix = [opacity](double a, double b) { return a * opacity + b * (1 - opacity); };
    return QColor::fromRgbF(float(mix(over.redF(), under.redF())), float(mix(over.greenF(), under.greenF())),
                            float(mix(over.blueF(), under.blueF())));
}

QColor Screenshot::background()
{
    return UiEngine::themeStore().background();
}

QColor Screenshot::text()
{
    return UiEngine::themeStore().text();
}

QColor Screenshot::onAccent()
{
    return UiEngine::themeStore().onAccent();
}

QColor Screenshot::accent(int index)
{
    return UiEngine::themeStore().accentColor(index);
}

QQuickItem* Screenshot::findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QPoint Screenshot::centreOf(const QQuickItem& item)
{
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

ScopedTheme::ScopedTheme(const QString& id) : m_previous(UiEngine::themeStore().selectedID())
{
    UiEngine::themeStore().select(id);
    UiEngine::themeStore().resetDefaultAccent();
}

ScopedTheme::~ScopedTheme()
{
    UiEngine::themeStore().select(m_previous);
    UiEngine::themeStore().resetDefaultAccent();
}

std::unique_ptr<ScreenshotScene> ScreenshotScene::fromSource(const QByteArray& qml, QSize size,
                                                             const QVariantMap& properties)
{
    std::unique_ptr<ScreenshotScene> scene(new ScreenshotScene);
    QQmlComponent component(&UiEngine::shared());
    component.setData(qml, QUrl(QStringLiteral("qrc:/screenshot/Scene.qml")));
    scene->create(component, size, properties);
    return scene;
}

std::unique_ptr<ScreenshotScene> ScreenshotScene::fromType(const QString& module, const QString& type, QSize size,
                                                           const QVariantMap& properties)
{
    const QString qml = QStringLiteral("import QtQuick\nimport %1\n%2 {}\n").arg(module, type);
    return fromSource(qml.toUtf8(), size, properties);
}

std::unique_ptr<ScreenshotScene> ScreenshotScene::fromUrl(const QUrl& url, QSize size, const QVariantMap& properties)
{
    std::unique_ptr<ScreenshotScene> scene(new ScreenshotScene);
    QQmlComponent component(&UiEngine::shared(), url);
    scene->create(component, size, properties);
    return scene;
}

std::unique_ptr<ScreenshotScene> ScreenshotScene::ofWindow(QQuickWindow& window, QSize size)
{
    std::unique_ptr<ScreenshotScene> scene(new ScreenshotScene);
    scene->m_window = &window;
    scene->m_root = window.contentItem();
    scene->show(size.isValid() ? size : window.size());
    return scene;
}

ScreenshotScene::~ScreenshotScene()
{
    if (m_ownsWindow) {
        delete m_root;
        delete m_window;
    }
}

void ScreenshotScene::create(QQmlComponent& component, QSize size, const QVariantMap& properties)
{
    if (component.isError()) {
        m_errors = component.errorString();
        return;
    }
    QObject* object = component.createWithInitialProperties(properties);
    if (!object) {
        m_errors = component.errorString();
        return;
    }
    if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        m_window = window;
        m_root = window;
        m_ownsWindow = true;
        show(size);
        return;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        m_errors = QStringLiteral("the scene's root is neither an item nor a window");
        delete object;
        return;
    }
    m_window = new QQuickWindow;
    m_ownsWindow = true;
    m_root = item;
    item->setParentItem(m_window->contentItem());
    item->setSize(QSizeF(size));
    show(size);
}

void ScreenshotScene::show(QSize size)
{
    if (m_ownsWindow && m_window != m_root)
        m_window->setColor(UiEngine::themeStore().background());
    m_window->resize(size);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        m_errors = QStringLiteral("the window was never exposed");
}

QQuickItem* ScreenshotScene::item() const
{
    if (auto* item = qobject_cast<QQuickItem*>(m_root))
        return item;
    return m_window ? m_window->contentItem() : nullptr;
}

QImage ScreenshotScene::grab()
{
    if (m_ownsWindow && m_window != m_root)
        m_window->setColor(UiEngine::themeStore().background());
    QCoreApplication::processEvents();
    return m_window->grabWindow();
}

QImage ScreenshotScene::save(const QString& name)
{
    QImage image = grab();
    Screenshot::save(image, name);
    return image;
}
