#include "core/audio/CameraProbe.h"

#include <array>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool allDigits(const char* s)
{
    if (!*s)
        return false;
    for (; *s; ++s) {
        if (!std::isdigit(static_cast<unsigned char>(*s)))
            return false;
    }
    return true;
}

// Servers that hold camera nodes open for their own bookkeeping while nobody films.
bool isMediaServer(const std::string& procDir)
{
    std::ifstream in(procDir + "/comm");
    std::string comm;
    std::getline(in, comm);
    static constexpr std::array<const char*, 3> kNames{"pipewire", "wireplumber", "pipewire-media-"};
    for (const char* name : kNames) {
        if (comm == name)
            return true;
    }
    return false;
}

} // namespace

CameraProbe::CameraProbe() : CameraProbe(Roots{}, geteuid()) {}

CameraProbe::CameraProbe(Roots roots, uid_t user) : m_roots(std::move(roots)), m_user(user) {}

CameraProbe::~CameraProbe()
{
    m_queue.stop();
}

bool CameraProbe::isCaptureNode(const std::string& path) const
{
    const std::string prefix = m_roots.dev + "/video";
    if (path.compare(0, prefix.size(), prefix) != 0 || !allDigits(path.c_str() + prefix.size()))
        return false;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        return true; // nothing more to learn about it
    // udev records what the node can do; a node without ":capture:" (metadata) is no camera.
    std::ifstream in(m_roots.udevData + "/c" + std::to_string(major(st.st_rdev)) + ":" +
                     std::to_string(minor(st.st_rdev)));
    std::string line;
    while (std::getline(in, line)) {
        static constexpr const char* kKey = "E:ID_V4L_CAPABILITIES=";
        if (line.rfind(kKey, 0) == 0)
            return line.find(":capture:") != std::string::npos;
    }
    return true;
}

bool CameraProbe::scan() const
{
    DIR* proc = opendir(m_roots.proc.c_str());
    if (!proc)
        return false;
    const std::string self = std::to_string(getpid());
    bool found = false;
    while (!found) {
        dirent* entry = readdir(proc);
        if (!entry)
            break;
        if (!allDigits(entry->d_name) || self == entry->d_name)
            continue;
        const std::string procDir = m_roots.proc + "/" + entry->d_name;
        struct stat st;
        if (stat(procDir.c_str(), &st) != 0 || st.st_uid != m_user)
            continue;
        const std::string fdDir = procDir + "/fd";
        DIR* fds = opendir(fdDir.c_str());
        if (!fds)
            continue;
        bool holds = false;
        while (dirent* fd = readdir(fds)) {
            if (!allDigits(fd->d_name))
                continue;
            char target[256];
            const std::string link = fdDir + "/" + fd->d_name;
            const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
            if (n <= 0)
                continue;
            target[n] = '\0';
            if (std::strstr(target, "/video") && isCaptureNode(target)) {
                holds = true;
                break;
            }
        }
        closedir(fds);
        found = holds && !isMediaServer(procDir);
    }
    closedir(proc);
    return found;
}

bool CameraProbe::isCameraInUse()
{
    const int64_t last = m_lastScanMs.load(std::memory_order_acquire);
    if (last < 0) {
        const bool inUse = scan();
        m_cached.store(inUse, std::memory_order_release);
        m_lastScanMs.store(nowMs(), std::memory_order_release);
        return inUse;
    }
    if (nowMs() - last >= 1000 && !m_scanning.exchange(true, std::memory_order_acq_rel)) {
        m_queue.async([this] {
            m_cached.store(scan(), std::memory_order_release);
            m_lastScanMs.store(nowMs(), std::memory_order_release);
            m_scanning.store(false, std::memory_order_release);
        });
    }
    return m_cached.load(std::memory_order_acquire);
}
