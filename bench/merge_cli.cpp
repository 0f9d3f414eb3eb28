// Runs one of the File-menu result operations on a given program folder,
// without a window, for the side-by-side comparison in compare-merge:
//
//   merge_cli merge   <AppFolder>   File > merge address files (answers No to opening)
//   merge_cli convert <AppFolder>   File > one-line conversion (answers Yes)
//   merge_cli cards   <AppFolder>   the sheet conversion of a Win7/Other pass
//
// Files are read and written as UTF-8. Every message the command shows is
// printed to stderr; the exit status is 0 when the operation reported success.
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "platform/WorkbookWriter.h"
#include "platform/posix/LocaleTextCodec.h"
#include "results/CardConversion.h"
#include "results/FileMenuCommands.h"
#include "results/ResultContext.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

using namespace sorvane;

// Answers every question with one fixed answer; events have nothing to run.
// The workbook export is not measured here.
class NoWorkbook final : public platform::IWorkbookWriter {
public:
    std::optional<std::string> build(const std::vector<platform::WorkbookSheet>&) override { return std::nullopt; }
};

class HeadlessUi final : public platform::IUi {
public:
    explicit HeadlessUi(platform::MessageAnswer answer) : answer_(answer) {}
    std::unique_ptr<platform::IWindow> createWindow(const platform::WindowLook&) override { return nullptr; }
    std::unique_ptr<platform::ITimer> createTimer(int, bool) override { return nullptr; }
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons) override {
        std::string shown = text;
        for (char& c : shown) {
            if (c == '\r') c = '\n';
        }
        std::cerr << "[" << caption << "] " << shown << "\n";
        lastMessage = text;
        return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok : answer_;
    }
    void beep() override {}
    void pumpEvents() override {}
    void waitForEvents() override {}

    std::string lastMessage;

private:
    platform::MessageAnswer answer_;
};

class NoShell final : public platform::IShell {
public:
    bool open(const std::string&, platform::ShowCommand) override { return true; }
    bool start(const std::vector<std::string>&, platform::ShowCommand) override { return true; }
    std::optional<std::string> findProgram(const std::string&) override { return std::nullopt; }
};

class NoControl final : public platform::IControl {
public:
    platform::Rect rect() const override { return {}; }
    void setRect(const platform::Rect&) override {}
    bool visible() const override { return true; }
    void setVisible(bool) override {}
    std::string toolTip() const override { return {}; }
    void setToolTip(const std::string&) override {}
    platform::Cursor cursor() const override { return platform::Cursor::Default; }
    void setCursor(platform::Cursor) override {}
};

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
    platform::posix::LocaleTextCodec codec("UTF-8");
    NoShell shell;
    NoControl command1;
    NoWorkbook workbook;

    if (operation == "merge") {
        HeadlessUi ui(platform::MessageAnswer::No);
        results::FileMenuCommands commands(ui, shell, codec, appFolder, command1, workbook, "");
        commands.MnuHebing();
        return startsWith(ui.lastMessage, "合并完成") ? 0 : 1;
    }
    if (operation == "convert") {
        HeadlessUi ui(platform::MessageAnswer::Yes);
        results::FileMenuCommands commands(ui, shell, codec, appFolder, command1, workbook, "");
        commands.Mnu_Convert();
        return startsWith(ui.lastMessage, "转换完毕") ? 0 : 1;
    }
    if (operation == "cards") {
        HeadlessUi ui(platform::MessageAnswer::No);
        results::ResultContext ctx{appFolder, codec, "qq.com"};
        auto failed = results::CardConversion(ctx, ui, "", "", ""); // no current group
        for (const auto& path : failed) {
            std::cerr << "not written: " << path << "\n";
        }
        return failed.empty() ? 0 : 1;
    }
    std::cerr << "unknown operation " << operation << "\n";
    return 2;
}
