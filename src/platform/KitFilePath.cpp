#include "platform/KitFilePath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {
std::optional<std::string> realPath(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

bool isUnder(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return path.size() > 1 && path.front() == '/';
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string parentOf(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}
} // namespace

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

std::optional<std::string> resolveInside(const std::string& folder, const std::string& name, std::string* error)
{
    auto fail = [error](std::string reason) -> std::optional<std::string> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    if (!isSafeName(name))
        return fail("file name leaves the kit's folder");
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0) {
        // Only a file that is not there is "no such file": a folder that cannot be read or a
        // loop of links says so.
        const int e = errno;
        if (e == ENOENT)
            return fail("no such file");
        if (e == ENOTDIR)
            return fail("not a folder");
        return fail(std::strerror(e));
    }
    if (!S_ISREG(st.st_mode))
        return fail("not a regular file");
    // A symbolic link inside a downloaded kit may point anywhere: only where it really leads counts.
    std::optional<std::string> realFolder = realPath(folder);
    std::optional<std::string> realFile = realPath(path);
    if (!realFolder || !realFile || !isUnder(*realFile, *realFolder))
        return fail("file lies outside the kit's folder");
    return path;
}

std::optional<std::string> resolve(const std::string& soundsDirectory, const std::string& name, std::string* error)
{
    // The "sounds" folder itself may be a link too: it has to stay inside its kit.
    std::optional<std::string> realSounds = realPath(soundsDirectory);
    std::optional<std::string> realKit = realPath(parentOf(soundsDirectory));
    if (realSounds && realKit && !isUnder(*realSounds, *realKit)) {
        if (error)
            *error = "file lies outside the kit's folder";
        return std::nullopt;
    }
    return resolveInside(soundsDirectory, name, error);
}
} // namespace KitFilePath
