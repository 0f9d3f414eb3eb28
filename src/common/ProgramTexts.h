// The fixed texts every window of the program shares; each is spelt only
// here. Texts of one window stay with that window.
#pragma once

namespace sorvane::common {

// The program's name: the main window's title, the About box's name and the
// caption of plain messages.
inline constexpr char kAppTitle[] = "Sorvane";
// The caption of questions and of the completion notice.
inline constexpr char kQuestionTitle[] = "提示";

} // namespace sorvane::common
