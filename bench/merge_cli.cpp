// Runs one of the File-menu result operations on a given program folder,
// without a window, for the side-by-side comparison in compare-merge:
//
//   merge_cli merge   <AppFolder>   File > merge address files (answers No to opening)
//   merge_cli convert <AppFolder>   File > one-line conversion (answers Yes)
//   merge_cli cards   <AppFolder>   the sheet conversion of a Win7/Other pass
//
// Files are read and written as UTF-8. Every message the command shows is
// printed to stderr; the exit status is 0 when the operation reported success.
#include "app/FileMenuCommands.h"
#include "fake/FakeWorkbookWriter.h"
#include "fake/Recording.h"
#include "posix/LocaleTextCodec.h"
#include "results/CardConversion.h"
#include "results/ResultFiles.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

using namespace sorvane;

// Every message the command showed, on stderr (CR as a line break); the
// last one, which says whether the operation succeeded.
std::string reportMessages(const fake::RecordingUi& ui) {
    for (const fake::MessageShown& shown : ui.messages) {
        std::string text = shown.text;
        for (char& c : text) {
            if (c == '\r')
                c = '\n';
        }
        std::cerr << "[" << shown.caption << "] " << text << "\n";
    }
    return ui.messages.empty() ? std::string() : ui.messages.back().text;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: merge_cli merge|convert|cards <AppFolder>\n";
        return 2;
    }
    const std::string operation = argv[1];
    const std::string appFolder = argv[2];
    posix::LocaleTextCodec codec("UTF-8");
    fake::RecordingShell shell;
    fake::RecordingControl command1;
    fake::FakeWorkbookWriter workbook; // the workbook export is not measured here

    if (operation == "merge") {
        fake::RecordingUi ui; // answers No to opening the merged file
        app::FileMenuCommands commands(ui, shell, codec, appFolder, command1, workbook, "");
        commands.MnuHebing();
        return startsWith(reportMessages(ui), "合并完成") ? 0 : 1;
    }
    if (operation == "convert") {
        fake::RecordingUi ui;
        ui.unqueuedAnswer = platform::MessageAnswer::Yes;
        app::FileMenuCommands commands(ui, shell, codec, appFolder, command1, workbook, "");
        commands.Mnu_Convert();
        return startsWith(reportMessages(ui), "转换完毕") ? 0 : 1;
    }
    if (operation == "cards") {
        fake::RecordingUi ui;
        results::ResultContext ctx{appFolder, codec, "qq.com"};
        auto failed =
            results::CardConversion(ctx, ui, extract::FileNaming::NameAndNumber, "", ""); // no current group
        reportMessages(ui);
        for (const auto& path : failed) {
            std::cerr << "not written: " << path << "\n";
        }
        return failed.empty() ? 0 : 1;
    }
    std::cerr << "unknown operation " << operation << "\n";
    return 2;
}
