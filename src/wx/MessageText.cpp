#include "wx/MessageText.h"

namespace sorvane::wx {

std::string messageLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i; // CR LF is one break, not two
            }
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

} // namespace sorvane::wx
