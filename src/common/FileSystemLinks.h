// Which symbolic links the program follows, for its writer and its readers.
// Part of the file-system module (see docs/architecture.md).
//
// The program follows links itself (it must, to replace the file a link
// names while the link stays a link), so the kernel's protection for links
// in shared folders never comes into play; this rule takes its place. A link
// is followed only where the user could have made it:
// - the link belongs to the user or to root, and
// - the folder holding it belongs to the user or to root, and nobody else
//   may write in it: no write bit for others, sticky or not, and no write
//   bit for its group unless that group is the user's own private group (a
//   group of the user's name that is the user's primary group and lists no
//   other member), as a desktop with user private groups makes every folder.
// The rule holds at every hop of a chain of links. A link that fails it is
// not followed: a write or a read through it fails, and the caller reports
// the file as unwritten or unread.
#pragma once

#include <optional>
#include <string>

namespace sorvane::common {

// Where a write to path really lands: path itself, or the file its chain of
// symbolic links finally names (which need not exist yet). Nothing when the
// chain is too long, a link cannot be read, or a link may not be followed.
std::optional<std::string> finalTarget(const std::string& path);

// Opens path for reading, following its links by the rule above and no
// other: a descriptor (close-on-exec, non-blocking for the open only, the
// caller clears that) or -1. The file itself is opened without following a
// link, so a link put in its place after the check is not followed either.
int openForReadingByTheLinkRule(const std::string& path);

} // namespace sorvane::common
