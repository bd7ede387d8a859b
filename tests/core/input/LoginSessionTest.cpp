#include "core/input/LoginSession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(LoginSession, ParsesLogindSessionFiles)
{
    struct Case
    {
        const char* contents;
        std::optional<bool> active;
    };
    const Case cases[] = {
        {"# This is private data.\nUID=1000\nACTIVE=1\nSTATE=active\n", true},
        {"ACTIVE=0\nSTATE=online\n", false},
        {"STATE=active\n", true},
        {"STATE=closing", false},
        {"ACTIVE=1\nSTATE=online\n", true},
        {"UID=1000\nACTIVE_X=1\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginSession::parse(c.contents), c.active) << c.contents;
}

TEST(LoginSession, CountsAsActiveWhenItCannotBeKnown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("c2"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ACTIVE=0\n");
    file.close();

    EXPECT_FALSE(LoginSession(dir.path().toStdString(), "c2").readActive());
    EXPECT_TRUE(LoginSession(dir.path().toStdString(), "c3").readActive());
    EXPECT_TRUE(LoginSession(dir.filePath("missing").toStdString(), "c2").readActive());
    // An id that is not a plain name is never looked up.
    EXPECT_TRUE(
        LoginSession(dir.path().toStdString(), "../" + dir.path().section('/', -1).toStdString() + "/c2").readActive());
}
