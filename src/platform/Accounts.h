// The user the program acts as and the system's account records, for the
// rule of which symbolic links are followed (common/FileSystemLinks.h).
// Defined by the system adapter.
#pragma once

#include "platform/FileNature.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

struct UserAccount {
    std::string name;
    AccountId primaryGroup = 0;
};

struct GroupAccount {
    std::string name;
    std::vector<std::string> members; // the names listed as members
};

// The user whose rights this process has for files.
AccountId effectiveUserId();

// The account records; nothing when there is none or it cannot be read.
std::optional<UserAccount> userAccount(AccountId user);
std::optional<GroupAccount> groupAccount(AccountId group);

} // namespace sorvane::platform
