#include "ResultsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace sorvane::results::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sorvane-results-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer in place, so afterwards pattern holds the
    // created folder's name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error-code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void makeResultFolders(const std::string& appFolder) {
    for (const char* name : {"QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)Excel", "QQ群成员群名片(昵称)",
                             "QQ群成员号码Excel", "QQ群成员邮箱(不换行格式)", "QQ群成员群名片", "temp1", "temp2",
                             "temp3"}) {
        fs::create_directories(fs::path(appFolder) / name);
    }
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // ASSERT_TRUE returns only from this helper, so the calling test keeps running after a failed
    // open.
    ASSERT_TRUE(out) << path;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing. When the status
    // cannot be read, the answer is false.
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a missing folder gives an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> tree(const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(entry.path(), root).string();
        // is_directory follows links, so without this check a link to a folder would get a slash
        // even though the iterator does not descend into it.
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

platform::MessageAnswer RecordingUi::messageBox(const std::string& text, const std::string& caption,
                                                platform::MessageButtons buttons) {
    messages.push_back({text, caption, buttons});
    // OK boxes are answered without taking from the queue, so queued answers go only to Yes/No
    // boxes.
    if (buttons == platform::MessageButtons::Ok) {
        return platform::MessageAnswer::Ok;
    }
    if (answers.empty()) {
        return platform::MessageAnswer::No;
    }
    platform::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingUi::pumpEvents() {
    ++pumps;
    if (onPump) {
        onPump();
    }
}

bool RecordingShell::open(const std::string& target, platform::ShowCommand show) {
    opened.push_back(target);
    openShows.push_back(show);
    if (onOpen) {
        onOpen(target);
    }
    return true;
}

bool RecordingShell::start(const std::vector<std::string>&, platform::ShowCommand) {
    ++starts;
    return true;
}

} // namespace sorvane::results::testing
