#include "core/audio/CameraProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fake /proc and /dev: each process is a folder with "comm" and fd links.
class CameraProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/sonvyl-camera-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "proc");
        fs::create_directories(root / "dev");
        std::ofstream(root / "dev" / "video0") << "";
    }
    void TearDown() override { fs::remove_all(root); }

    void process(int pid, const std::string& comm, const std::vector<std::string>& targets)
    {
        const fs::path dir = root / "proc" / std::to_string(pid);
        fs::create_directories(dir / "fd");
        std::ofstream(dir / "comm") << comm << "\n";
        int fd = 3;
        for (const std::string& target : targets)
            fs::create_symlink(target, dir / "fd" / std::to_string(fd++));
    }

    bool scan() const
    {
        CameraProbe probe({(root / "proc").string(), dev(), (root / "udev").string()}, geteuid());
        return probe.scan();
    }
    std::string dev() const { return (root / "dev").string(); }

    fs::path root;
};

TEST_F(CameraProbeTest, FindsACaptureNodeHeldOpenByAnyOfOurProcesses)
{
    EXPECT_FALSE(scan()); // no processes at all
    process(100, "bash", {"/dev/null", "pipe:[1234]", "socket:[99]"});
    process(101, "thumbnailer", {dev() + "/video-meta", dev() + "/videoX", "/elsewhere/video0"});
    EXPECT_FALSE(scan());
    process(102, "pipewire", {dev() + "/video0"});
    process(103, "wireplumber", {dev() + "/video0"});
    EXPECT_FALSE(scan()); // the media servers' own handles do not count
    process(104, "cheese", {"/dev/null", dev() + "/video0"});
    EXPECT_TRUE(scan());
}

TEST_F(CameraProbeTest, IgnoresOtherUsersProcessesAndAMissingProcTree)
{
    process(200, "zoom", {dev() + "/video12"});
    ASSERT_TRUE(scan());
    if (geteuid() == 0) {
        fs::path dir = root / "proc" / "200";
        ASSERT_EQ(chown(dir.c_str(), 4242, 4242), 0);
        EXPECT_FALSE(scan());
    }
    CameraProbe nowhere({(root / "nothing").string(), dev(), (root / "udev").string()}, geteuid());
    EXPECT_FALSE(nowhere.scan());
    EXPECT_FALSE(nowhere.isCameraInUse());
}

} // namespace
