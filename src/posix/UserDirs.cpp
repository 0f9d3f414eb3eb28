#include "posix/UserDirs.h"

namespace sorvane::posix {
namespace {

constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
constexpr std::string_view kHome = "$HOME";

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The text between the double quotes with its backslash escapes undone;
// nothing when the value is not one quoted word.
std::optional<std::string> unquote(std::string_view value) {
    if (value.size() < 2 || value.front() != '"') {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') {
            if (++i >= value.size()) {
                return std::nullopt;
            }
            out += value[i];
        } else if (c == '"') {
            // Only blanks may follow the closing quote.
            if (!trimBlanks(value.substr(i + 1)).empty()) {
                return std::nullopt;
            }
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt; // no closing quote
}

std::optional<std::string> folderOf(std::string_view value, const std::string& home) {
    std::optional<std::string> text = unquote(value);
    if (!text) {
        return std::nullopt;
    }
    std::string_view path = *text;
    if (path.starts_with(kHome)) {
        std::string_view rest = path.substr(kHome.size());
        // "$HOMEWORK" is no path under the home folder.
        if (!rest.empty() && rest.front() != '/') {
            return std::nullopt;
        }
        if (home.empty()) {
            return std::nullopt;
        }
        return home + std::string(rest);
    }
    if (path.starts_with('/')) {
        return std::string(path);
    }
    return std::nullopt; // relative paths are not allowed in this file
}

} // namespace

std::optional<std::string> DocumentsFolderFromUserDirs(std::string_view settingsText,
                                                       const std::string& home) {
    std::optional<std::string> found;
    while (!settingsText.empty()) {
        const std::size_t end = settingsText.find('\n');
        std::string_view line = trimBlanks(settingsText.substr(0, end));
        settingsText = end == std::string_view::npos ? std::string_view{} : settingsText.substr(end + 1);
        if (!line.starts_with(kKey)) {
            continue;
        }
        if (auto folder = folderOf(trimBlanks(line.substr(kKey.size())), home)) {
            found = std::move(folder);
        }
    }
    return found;
}

} // namespace sorvane::posix
