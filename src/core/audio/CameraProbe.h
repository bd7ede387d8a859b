#pragma once

#include "platform/SerialQueue.h"

#include <atomic>
#include <chrono>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// Whether any camera is in use: a V4L2 capture node (/dev/videoN) held open by one of this
// user's processes, found from /proc/<pid>/fd. It never opens a camera. The sound and camera
// servers (PipeWire, WirePlumber) keep nodes open while idle and are not counted, so a camera
// used only through PipeWire is not seen. The roots are injectable for tests.
class CameraProbe
{
public:
    struct Roots
    {
        std::string proc = "/proc";
        std::string dev = "/dev";
        std::string udevData = "/run/udev/data"; // tells capture nodes from metadata nodes
    };

    CameraProbe();
    CameraProbe(Roots roots, uid_t user);
    ~CameraProbe();

    CameraProbe(const CameraProbe&) = delete;
    CameraProbe& operator=(const CameraProbe&) = delete;

    // A fresh scan on the calling thread (a few to some tens of ms on a busy desktop).
    bool scan() const;

    // Answers from the last scan at once and starts a new scan off the calling thread when the
    // last one is older than a second; only the very first call scans on the caller's thread.
    bool isCameraInUse();

private:
    bool isCaptureNode(const std::string& path) const;

    const Roots m_roots;
    const uid_t m_user;
    std::atomic<bool> m_cached{false};
    std::atomic<bool> m_scanning{false};
    std::atomic<int64_t> m_lastScanMs{-1};
    SerialQueue m_queue{"app.morvane.sonvyl.camera", "sonvyl-camera"};
};
