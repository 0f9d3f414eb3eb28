// Shared pieces of the fuzz harnesses: a scratch folder per process, raw file
// access, simple reference implementations to compare the program's code
// against, and the user interface they run with.
#pragma once

#include "fake/Recording.h"
#include "posix/LocaleTextCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane::fuzz {

// Stops the run with a message; libFuzzer keeps the input that led here.
[[noreturn]] void fail(const char* file, int line, const char* condition);

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::sorvane::fuzz::fail(__FILE__, __LINE__, #condition);                                           \
    } while (0)

// A folder of this process, made at the first call (in memory where the
// system offers /dev/shm) and removed when the process ends.
const std::string& scratchFolder();
// A fresh, empty folder of that name inside the scratch folder.
std::string freshFolder(const std::string& name);

// Raw file access for the harness itself; a failure here is the harness's own
// fault, so it stops the run with a message rather than reporting a finding.
void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);
bool fileExists(const std::string& path);

// The two charsets the program's files are tested with.
const posix::LocaleTextCodec& utf8Codec();
const posix::LocaleTextCodec& gb18030Codec();

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

// The lines of a text, the obvious way: a line ends at CR LF or at a lone CR;
// a final line without terminator counts, an empty text has none.
std::vector<std::string> referenceLines(std::string_view text);

// Every non-overlapping occurrence of from, left to right, replaced by to.
std::string referenceReplace(std::string_view text, std::string_view from, std::string_view to);

// The sheet text as the sheet writers keep formula-like cells: a cell (ended
// by TAB, CR or LF) that begins with "=", "+", "-" or "@" becomes
// ="<cell, each '"' doubled>"; written character by character as a plain
// reference.
std::string referenceProtectedSheet(std::string_view sheet);

// The user interface of the harnesses: no windows, no timers, questions
// answered Yes, nothing recorded (one for the whole process).
fake::RecordingUi& quietUi();

} // namespace sorvane::fuzz
