#include "core/input/UdevInputNodes.h"

#include <cstring>
#include <libudev.h>

const char* UdevInputNodes::Node::devnode() const
{
    return udev_device_get_devnode(m_device);
}

bool UdevInputNodes::Node::hasProperty(const char* name) const
{
    const char* value = udev_device_get_property_value(m_device, name);
    return value && std::strcmp(value, "1") == 0;
}

std::optional<UdevInputNodes::Node> UdevInputNodes::eventNode(struct udev_device* device)
{
    const char* sysname = udev_device_get_sysname(device);
    if (sysname && std::strncmp(sysname, "event", 5) == 0 && udev_device_get_devnode(device))
        return Node(device);
    return std::nullopt;
}

void UdevInputNodes::forEach(struct udev* udev, bool keyboardsOnly, const std::function<bool(const Node&)>& visit)
{
    struct udev_enumerate* enumerate = udev_enumerate_new(udev);
    if (!enumerate)
        return;
    udev_enumerate_add_match_subsystem(enumerate, "input");
    if (keyboardsOnly)
        udev_enumerate_add_match_property(enumerate, "ID_INPUT_KEYBOARD", "1");
    udev_enumerate_scan_devices(enumerate);
    struct udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        struct udev_device* device = udev_device_new_from_syspath(udev, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        const std::optional<Node> node = eventNode(device);
        const bool more = !node || visit(*node);
        udev_device_unref(device);
        if (!more)
            break;
    }
    udev_enumerate_unref(enumerate);
}
