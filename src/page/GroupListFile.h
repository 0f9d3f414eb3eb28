// Wodequn.txt, the saved group list: the drop-down lists of the three group
// boxes kept from one run to the next (page/GroupHistory.h keeps those lists
// in step while the program runs). One line per position, name "|"
// number "|" member count, in the text codec of the user's files.
#pragma once

#include "platform/TextCodec.h"

#include <functional>
#include <string>
#include <vector>

namespace sorvane::page {

inline constexpr char kGroupListFileName[] = "Wodequn.txt";

// The three lists, position 0 first. They may differ in length.
struct GroupListEntries {
    std::vector<std::string> names;   // Combo2's list
    std::vector<std::string> numbers; // Combo1's list
    std::vector<std::string> counts;  // Combo3's list
};

enum class GroupListStatus {
    Missing,       // no regular file (nothing, a folder, a FIFO) in an ordinary folder: nothing to say
    MissingAtRoot, // no file and the program folder is the root: the caller shows "没有找到文件"
    Read,          // the file was there and was read to its end
    Unreadable,    // a file is there but could not be opened or read to its end (no permission, a
                   // failing disk, a link the program does not follow): entries hold what was read
                   // before the failure, and the file must not be replaced by them
};

struct GroupListLoad {
    GroupListStatus status = GroupListStatus::Missing;
    GroupListEntries entries;
};

// Where the list is looked for: the program folder, a "/" unless it already
// ends in one, "Wodequn.txt". atRoot is whether the folder ends in "/".
struct GroupListLocation {
    std::string path;
    bool atRoot = false;
};
GroupListLocation GroupListPath(const std::string& appFolder);

// Reads the list. A line ends at CR LF or a lone CR; it is split at every
// "|" without trimming: field 1 is a name, 2 a number, 3 a member count,
// further fields are ignored and missing ones add nothing. An empty line adds
// nothing; "||" adds an empty entry to each list. pumpEvents is called from
// time to time (by time, not per line) so the window stays responsive. A
// file that fails midway leaves the entries read so far, and the status says
// Unreadable. Never throws.
GroupListLoad LoadGroupList(const std::string& appFolder, const platform::ITextCodec& codec,
                            std::function<void()> pumpEvents);

// Writes one line per entry of the number list: the name at that position,
// "|", the number, "|", the member count, CR LF; a list without an entry at
// the position gives empty text there. Every "|", CR and LF inside a field is
// left out, so a line always reads back as the same name, number and count. An empty number list gives an
// empty file. The file is replaced atomically: on any failure the previous file stays whole. Returns whether
// the new list was written.
bool SaveGroupList(const std::string& appFolder, const platform::ITextCodec& codec,
                   const GroupListEntries& entries);

} // namespace sorvane::page
