#pragma once

#include <optional>
#include <string>

// A kit's file names come from a file anyone can download. A name is accepted only when it is
// relative, has no "." or ".." component, and names a regular file that really lies inside the
// kit's "sounds" folder once every symbolic link is followed: never a path outside the kit, a
// FIFO or a device that would block the reader.
namespace KitFilePath {
// The full path of `name` inside `soundsDirectory`, or nothing with the reason in `error`: "no such
// file", "not a folder", "not a regular file", "file lies outside the kit's folder", "file name
// leaves the kit's folder" or the system's own words.
// `soundsDirectory` must itself lie inside its parent (the kit's folder).
std::optional<std::string> resolve(const std::string& soundsDirectory, const std::string& name,
                                   std::string* error = nullptr);
// The same rule for a file directly inside `folder` (a kit's config.json).
std::optional<std::string> resolveInside(const std::string& folder, const std::string& name,
                                         std::string* error = nullptr);
// The lexical half of the rule alone (no file system access).
bool isSafeName(const std::string& name);
} // namespace KitFilePath
