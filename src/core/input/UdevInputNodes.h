#pragma once

#include <functional>
#include <optional>

struct udev;
struct udev_device;

// The kernel's input event nodes (/dev/input/event*) as udev knows them: the ones present now,
// and the one a hot-plug event names.
class UdevInputNodes
{
public:
    // One node, valid while the udev device it was read from is.
    class Node
    {
    public:
        const char* devnode() const;
        // Whether udev set the property to "1" (ID_INPUT_KEYBOARD and the like).
        bool hasProperty(const char* name) const;

    private:
        friend class UdevInputNodes;
        explicit Node(struct udev_device* device) : m_device(device) {}
        struct udev_device* m_device;
    };

    // Calls `visit` for every event node, or for those udev marks as keyboards, until it returns false.
    static void forEach(struct udev* udev, bool keyboardsOnly, const std::function<bool(const Node&)>& visit);
    // The node `device` is, when it is an event node.
    static std::optional<Node> eventNode(struct udev_device* device);
};
