// The two sheet texts made from a card file, as text transforms against a
// plain reference (with any mail domain), and the card conversion of a real
// card folder in both charsets: the current group's card file becomes its
// two ".xls" sheets and no ".txt" of it is left in the sheet folders.
#include "FuzzSupport.h"
#include "common/WorkingFolderTable.h"
#include "results/CardConversion.h"
#include "results/SheetText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace sorvane;

namespace {

// The card file and sheet names of group "g" with number 1.
constexpr const char* kCardName = "g群(1)成员群名片(昵称).txt";
constexpr const char* kSheetName = "g群(1)成员群名片(昵称).xls";

// The full stops become addresses first, so a comma in the domain becomes a
// TAB as well.
std::string referenceMailSheet(std::string_view card, const std::string& domain) {
    return fuzz::referenceProtectedSheet(
        fuzz::referenceReplace(fuzz::referenceReplace(card, "。", "@" + domain), ",", "\t") + "\r\n");
}

std::string referenceNumberSheet(std::string_view card) {
    return fuzz::referenceProtectedSheet(
        fuzz::referenceReplace(fuzz::referenceReplace(card, ",", "\t"), "。", "") + "\r\n");
}

std::string prepareAppFolder() {
    const std::string app = fuzz::freshFolder("cards");
    for (std::string_view folder :
         {common::folders::kCards, common::folders::kMailSheets, common::folders::kNumberSheets}) {
        std::filesystem::create_directory(app + "/" + std::string(folder));
    }
    return app;
}

std::string in(const std::string& app, std::string_view folder, const char* name) {
    return app + "/" + std::string(folder) + "/" + name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string app = prepareAppFolder();
    fake::RecordingUi& ui = fuzz::quietUi();
    FuzzedDataProvider input(data, size);
    const bool gb18030 = input.ConsumeBool();
    const std::string domain =
        input.ConsumeBool() ? std::string("qq.com") : input.ConsumeRandomLengthString(16);
    const std::string card = input.ConsumeRemainingBytesAsString();

    FUZZ_CHECK(results::MailSheetText(card, domain) == referenceMailSheet(card, domain));
    FUZZ_CHECK(results::NumberSheetText(card) == referenceNumberSheet(card));

    const platform::ITextCodec& codec =
        gb18030 ? static_cast<const platform::ITextCodec&>(fuzz::gb18030Codec()) : fuzz::utf8Codec();
    // The card file of the group being extracted ("g", number 1): its sheets
    // replace their ".xls".
    fuzz::writeBytes(in(app, common::folders::kCards, kCardName), card);
    const results::ResultContext ctx{app, codec, domain};
    FUZZ_CHECK(results::CardConversion(ctx, ui, extract::FileNaming::NameAndNumber, "1", "g").empty());

    const std::string text = codec.decode(card);
    FUZZ_CHECK(fuzz::readBytes(in(app, common::folders::kMailSheets, kSheetName)) ==
               codec.encode(referenceMailSheet(text, domain)));
    FUZZ_CHECK(fuzz::readBytes(in(app, common::folders::kNumberSheets, kSheetName)) ==
               codec.encode(referenceNumberSheet(text)));
    FUZZ_CHECK(!fuzz::fileExists(in(app, common::folders::kMailSheets, kCardName)));
    FUZZ_CHECK(!fuzz::fileExists(in(app, common::folders::kNumberSheets, kCardName)));
    return 0;
}
