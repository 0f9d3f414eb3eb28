// The dialog in which the user picks the groups of a batch extraction: a
// list of groups with a check box each, "全选", OK and Cancel. Neutral types
// only; the toolkit adapter draws it, the fake platform answers from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

// One group as the dialog lists it. The texts are shown as they are; the
// number identifies the group.
struct GroupChoiceEntry {
    std::string name;
    std::string number;
    std::string memberCount;
    friend bool operator==(const GroupChoiceEntry&, const GroupChoiceEntry&) = default;
};

struct GroupChoiceRequest {
    std::string caption; // the dialog's title
    std::string prompt;  // one line above the list
    std::vector<GroupChoiceEntry> entries;
};

// The chosen entries in the order of the list, or nothing when the user
// cancelled (Cancel, Escape, the title-bar box). OK with no entry checked
// gives an empty list.
using GroupChoiceAnswer = std::optional<std::vector<GroupChoiceEntry>>;

} // namespace sorvane::platform
