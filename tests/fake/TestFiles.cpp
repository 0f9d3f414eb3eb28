/*
 * Provides thin filesystem and stream helpers that set up and inspect files for tests. Writing and
 * reading throw on failure, tree throws through its iterator, while exists and entries swallow
 * errors and report false or an empty list.
 */
#include "fake/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sorvane::fake {

namespace fs = std::filesystem;

void makeResultFolders(const std::string& appFolder) {
    for (const char* name :
         {"QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)Excel", "QQ群成员群名片(昵称)",
          "QQ群成员号码Excel", "QQ群成员邮箱(不换行格式)", "QQ群成员群名片", "temp1", "temp2", "temp3"}) {
        // create_directories makes appFolder too if needed and accepts folders that already exist,
        // so calling this twice does no harm.
        fs::create_directories(fs::path(appFolder) / name);
    }
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so both a failed open and a short write throw; an empty bytes
    // string just creates or truncates the file.
    if (!out) {
        throw std::runtime_error("test setup: cannot write " + path);
    }
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    // Reads to end of file in binary mode, so bytes such as "\r\n" and NUL come back unchanged.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields no entries rather than throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> tree(const std::string& root) {
    std::vector<std::string> paths;
    // The throwing iterator: an unreadable folder under root ends the test with an exception
    // rather than a short list.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(entry.path(), root).string();
        // A link to a folder gets no slash, so it shows as a plain name and is not descended into.
        if (entry.is_directory() && !entry.is_symlink()) {
            relative += "/";
        }
        paths.push_back(relative);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void makeUnreadableFile(const std::string& path) {
    fs::create_symlink("/proc/self/mem", path);
}

void blockWithFolder(const std::string& path) {
    fs::create_directories(path);
    writeBytes(path + "/keep", "x"); // a folder that is not empty cannot be replaced by a rename
}

} // namespace sorvane::fake
