#include "results/OneLineFormat.h"

#include "common/Text.h"
#include "results/TextFiles.h"

namespace sorvane::results {

std::string OneLineText(std::string_view text) {
    std::string line = common::replaceAll(text, "\r\n", ";");
    line += "\r\n";
    return line;
}

OneLineOutcome ConvertToOneLine(const std::string& sourceFolder, const std::string& targetFolder,
                                const std::vector<std::string>& names, const platform::ITextCodec& codec,
                                platform::IUi& ui) {
    OneLineOutcome outcome;
    for (const std::string& name : names) {
        auto text = ReadTextFile(codec, sourceFolder + "/" + name);
        if (!text) {
            ++outcome.unreadable;
        } else {
            std::string target = targetFolder + "/" + name;
            if (!WriteTextFile(codec, target, OneLineText(*text))) {
                outcome.notWritten.push_back(std::move(target));
            }
        }
        ui.pumpEvents();
    }
    return outcome;
}

} // namespace sorvane::results
