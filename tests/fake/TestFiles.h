// Raw file access for tests, benchmarks and fuzz targets, and the folder
// shapes they build. A helper that cannot do its part throws
// std::runtime_error: the fault is the test's own, and it must not pass for
// a finding about the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane::fake {

// The ten working folders the program creates at start-up, under appFolder.
void makeResultFolders(const std::string& appFolder);

void writeBytes(const std::string& path, std::string_view bytes);
// The bytes of a file.
std::string readBytes(const std::string& path);
// Whether anything (a link too, even a dangling one) has this name.
bool exists(const std::string& path);
// Names of every entry directly in folder (files and folders), sorted.
std::vector<std::string> entries(const std::string& folder);
// Every path under root, relative to it, sorted (folders end in "/").
std::vector<std::string> tree(const std::string& root);
// A regular file (to listings) that cannot be read: a link to a file of the
// kernel whose first read fails. Works even for root, who may read anything
// whose permission bits alone would forbid it.
void makeUnreadableFile(const std::string& path);
// A folder where a file is expected: writing a file there fails even for root.
void blockWithFolder(const std::string& path);

} // namespace sorvane::fake
