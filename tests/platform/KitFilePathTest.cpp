#include "platform/KitFilePath.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sys/stat.h>

TEST(KitFilePath, NamesThatLeaveTheKitAreRefused)
{
    struct Case
    {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.wav", true},        {"down/a.wav", true}, {"", false},           {"/etc/passwd", false},
        {"../x.wav", false},    {"a/../../x", false}, {"a/./b.wav", false},  {"a//b.wav", false},
        {"..", false},          {"dir/", false},      {"..hidden.wav", true}, {"a..b.wav", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KitFilePath::isSafeName(c.name), c.safe) << c.name;
}

TEST(KitFilePath, OnlyRegularFilesResolve)
{
    QTemporaryDir dir;
    std::string sounds = dir.path().toStdString();
    std::ofstream(sounds + "/ok.wav") << "x";
    ASSERT_EQ(::mkfifo((sounds + "/pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((sounds + "/folder.wav").c_str(), 0700), 0);

    std::string error;
    EXPECT_EQ(KitFilePath::resolve(sounds, "ok.wav", &error), sounds + "/ok.wav");
    EXPECT_FALSE(KitFilePath::resolve(sounds, "pipe.wav", &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(KitFilePath::resolve(sounds, "folder.wav", &error));
    EXPECT_FALSE(KitFilePath::resolve(sounds, "missing.wav", &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(KitFilePath::resolve(sounds, "../ok.wav", &error));
}
