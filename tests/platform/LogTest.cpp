#include "platform/Log.h"

#include <gtest/gtest.h>

TEST(Log, WarningsPrintByDefaultAndInfoOnlyWhenTurnedOn)
{
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        GTEST_SKIP() << "QT_LOGGING_RULES is set for this run";
    for (const QLoggingCategory* category : {&lcAudio(), &lcEvents(), &lcSoundpacks(), &lcApp(), &lcSettings()}) {
        EXPECT_TRUE(category->isWarningEnabled()) << category->categoryName();
        EXPECT_TRUE(category->isCriticalEnabled()) << category->categoryName();
        EXPECT_FALSE(category->isInfoEnabled()) << category->categoryName();
        EXPECT_FALSE(category->isDebugEnabled()) << category->categoryName();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("app.morvane.sonvyl.*=true"));
    EXPECT_TRUE(lcAudio().isInfoEnabled());
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(lcAudio().isInfoEnabled());
}
