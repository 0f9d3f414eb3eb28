/*
 * Gives the fuzz harnesses one scratch folder per process, file helpers that abort instead of
 * returning errors, codecs and a user interface built once and shared, and plain reference
 * versions of line splitting, text replacement and formula-cell protection. The scratch folder is
 * made lazily by the first scratchFolder call, which also registers its removal at exit;
 * freshFolder and the harnesses build their paths inside it. Every helper that meets a failure
 * prints a message and aborts, so the run stops there instead of going on with a broken setup.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace sorvane::fuzz {

namespace fs = std::filesystem;

// std::abort raises SIGABRT, which the fuzzer reports as a crash for the current input.
void fail(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

namespace {

std::string makeScratchFolder() {
    std::error_code ec;
    // /dev/shm is used only when it is a directory and writable; otherwise the system temp folder
    // is used. Passing ec keeps is_directory from throwing.
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "sorvane-fuzz-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the string's own buffer, so on success pattern holds the
    // real folder path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a scratch folder under %s\n", base.c_str());
        std::abort();
    }
    return pattern;
}

std::string& scratchPath() {
    // Built once, on the first call, and shared by every later caller.
    static std::string path = makeScratchFolder();
    return path;
}

void removeScratchFolder() {
    std::error_code ec;
    fs::remove_all(scratchPath(), ec);
}

} // namespace

const std::string& scratchFolder() {
    // scratchPath is called before atexit so the path string is constructed first; it is then
    // destroyed only after removeScratchFolder has run at exit.
    static const bool registered = [] {
        scratchPath();
        return std::atexit(removeScratchFolder) == 0;
    }();
    (void)registered;
    return scratchPath();
}

std::string freshFolder(const std::string& name) {
    const std::string path = scratchFolder() + "/" + name;
    std::error_code ec;
    // Clearing first means a folder left over from an earlier input starts empty; a missing folder
    // only sets ec.
    fs::remove_all(path, ec);
    // After the removal create_directories should return true; false or a set ec means the folder
    // could not be made.
    if (!fs::create_directories(path, ec) || ec) {
        std::fprintf(stderr, "cannot make %s\n", path.c_str());
        std::abort();
    }
    return path;
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    // Reads the whole file, byte for byte, into one string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

const posix::LocaleTextCodec& utf8Codec() {
    static const posix::LocaleTextCodec codec("UTF-8");
    return codec;
}

const posix::LocaleTextCodec& gb18030Codec() {
    static const posix::LocaleTextCodec codec("GB18030");
    return codec;
}

// A lead byte from 0x80 to 0xBF (a stray continuation byte) or from 0xF8 up falls through to
// return false. For example, C0 AF decodes to 0x2F, below kSmallest[2] = 0x80, so it is rejected
// as overlong; ED A0 80 decodes to 0xD800 and is rejected as a surrogate.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t value;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text is rejected.
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by sequence length; entries 0 and 1 are never read.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Only CR ends a line, and a lone LF stays inside it. "a\r\nb" gives ["a","b"], "a\r" gives ["a"],
// and "\r\r" gives ["",""]. open records whether characters have arrived since the last CR.
std::vector<std::string> referenceLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += text[i];
            open = true;
        }
    }
    if (open)
        lines.push_back(current);
    return lines;
}

// flush runs at each TAB, CR or LF and once at the end, and the separator is copied after the
// cell. For example, -1 becomes ="-1", a"b is kept as is, and =a"b becomes ="=a""b". An empty cell
// stays empty.
std::string referenceProtectedSheet(std::string_view sheet) {
    std::string out;
    std::string cell;
    auto flush = [&] {
        if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@')) {
            out += "=\"";
            for (char c : cell) {
                out += c == '"' ? std::string("\"\"") : std::string(1, c);
            }
            out += '"';
        } else {
            out += cell;
        }
        cell.clear();
    };
    for (char c : sheet) {
        if (c == '\t' || c == '\r' || c == '\n') {
            flush();
            out += c;
        } else {
            cell += c;
        }
    }
    flush();
    return out;
}

std::string referenceReplace(std::string_view text, std::string_view from, std::string_view to) {
    // Without this, find of an empty pattern would match at pos on every turn and the loop would
    // never advance.
    if (from.empty())
        return std::string(text);
    std::string out;
    std::size_t pos = 0;
    // Each search resumes after the previous match, so "aaa" with "aa" replaced by "x" gives "xa".
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos)).append(to);
    }
    return out.append(text.substr(pos));
}

fake::RecordingUi& quietUi() {
    // One instance for all inputs of the process; recordMessages is false so messages do not pile
    // up across inputs.
    static fake::RecordingUi ui = [] {
        fake::RecordingUi quiet;
        quiet.recordMessages = false;
        quiet.unqueuedAnswer = platform::MessageAnswer::Yes;
        return quiet;
    }();
    return ui;
}

} // namespace sorvane::fuzz
