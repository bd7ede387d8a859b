#include "desktop/UpdateChecker.h"
#include "platform/MemoryUserDefaults.h"
#include "support/Screenshot.h"
#include "support/doubles/RecordingDesktopServices.h"
#include "ui/shell/update/UpdateNoticeWindowController.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

TEST(UpdateNoticeScreenshotTest, AFoundVersionInDarkAndLight)
{
    MemoryUserDefaults defaults;
    UpdateChecker checker(defaults, "0.1.0");
    RecordingDesktopServices desktop;
    UpdateNoticeWindowController notice(checker, desktop);
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        emit checker.updateAvailable("9.0.0", QUrl("https://example.org/sonvyl/9.0.0"));
        ASSERT_NE(notice.window(), nullptr);
        auto scene = ScreenshotScene::ofWindow(*notice.window());
        const QImage image = scene->save(QStringLiteral("update-notice-%1").arg(QString::fromLatin1(theme)));
        EXPECT_TRUE(Screenshot::colorNear(image, {6, 6}, Screenshot::background()));
        QQuickItem* open = Screenshot::findItem(notice.window()->contentItem(), "openReleasePage");
        ASSERT_NE(open, nullptr);
        // The capsule's own colour, left of its label.
        const QPoint inside = Screenshot::centreOf(*open) - QPoint(int(open->width()) / 2 - 8, 0);
        EXPECT_TRUE(Screenshot::colorNear(image, inside, Screenshot::accent(), 24));
    }
}
