#include "platform/KitFilePath.h"

#include <sys/stat.h>

namespace KitFilePath {
bool isSafeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> resolve(const std::string& soundsDirectory, const std::string& name, std::string* error)
{
    if (!isSafeName(name)) {
        if (error)
            *error = "file name leaves the kit's sounds folder";
        return std::nullopt;
    }
    std::string path = soundsDirectory;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        if (error)
            *error = "no such file";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error)
            *error = "not a regular file";
        return std::nullopt;
    }
    return path;
}
} // namespace KitFilePath
