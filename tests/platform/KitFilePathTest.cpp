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
        {"a.wav", true},        {"down/a.wav", true}, {"", false},         {"/etc/passwd", false}, {"../x.wav", false},
        {"a/../../x", false},   {"a/./b.wav", false}, {"a//b.wav", false}, {"..", false},          {"dir/", false},
        {"..hidden.wav", true}, {"a..b.wav", true},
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

TEST(KitFilePath, LinksCountByWhereTheyReallyLead)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string kit = root + "/kit", sounds = kit + "/sounds";
    ASSERT_EQ(::mkdir(kit.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(sounds.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((sounds + "/sub").c_str(), 0700), 0);
    std::ofstream(sounds + "/sub/inside.wav") << "x";
    std::ofstream(kit + "/beside.wav") << "x";
    std::ofstream(root + "/secret.wav") << "x";
    ASSERT_EQ(::symlink((sounds + "/sub/inside.wav").c_str(), (sounds + "/in.wav").c_str()), 0);
    ASSERT_EQ(::symlink("sub/inside.wav", (sounds + "/relative-in.wav").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/secret.wav").c_str(), (sounds + "/out.wav").c_str()), 0);
    ASSERT_EQ(::symlink("../beside.wav", (sounds + "/up.wav").c_str()), 0);
    ASSERT_EQ(::symlink(root.c_str(), (sounds + "/outdir").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/secret.wav").c_str(), (kit + "/config.json").c_str()), 0);

    struct Case
    {
        const char* name;
        bool resolves;
    } cases[] = {{"in.wav", true},   {"relative-in.wav", true}, {"sub/inside.wav", true},
                 {"out.wav", false}, {"up.wav", false},         {"outdir/secret.wav", false}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(KitFilePath::resolve(sounds, c.name, &error).has_value(), c.resolves) << c.name;
        if (!c.resolves) {
            EXPECT_EQ(error, "file lies outside the kit's folder") << c.name;
        }
    }
    EXPECT_FALSE(KitFilePath::resolveInside(kit, "config.json"));

    // A kit whose "sounds" folder is itself a link out of the kit reads nothing through it.
    const std::string other = root + "/other";
    ASSERT_EQ(::mkdir(other.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(root.c_str(), (other + "/sounds").c_str()), 0);
    EXPECT_FALSE(KitFilePath::resolve(other + "/sounds", "secret.wav"));
    // A kit folder that is a link itself (a kit kept elsewhere and linked in) still works.
    ASSERT_EQ(::symlink(kit.c_str(), (root + "/linked-kit").c_str()), 0);
    EXPECT_TRUE(KitFilePath::resolve(root + "/linked-kit/sounds", "in.wav"));
}
