// A program folder with its result folders and the File-menu commands over it.
#pragma once

#include "app/FileMenuCommands.h"
#include "fake/FakeWorkbookWriter.h"
#include "fake/Recording.h"
#include "fake/TempFolder.h"
#include "fake/TestFiles.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

namespace sorvane::app::testing {

using namespace sorvane::fake;

// Each test gets a new temporary program folder, and SetUp creates the result folders in it before
// any test body runs.
class FileMenuTest : public ::testing::Test {
protected:
    void SetUp() override { makeResultFolders(dir.path()); }

    std::string app() const { return dir.path(); }
    std::string in(const std::string& folder, const std::string& name = "") const {
        return app() + "/" + folder + (name.empty() ? "" : "/" + name);
    }
    std::string email(const std::string& name = "") const { return in("QQ群成员邮箱", name); }
    std::string oneLine(const std::string& name = "") const { return in("QQ群成员邮箱(不换行格式)", name); }

    // Ok boxes carry the program's caption, while yes/no questions use "提示"; comparing whole
    // MessageShown values checks both the caption and the buttons.
    static MessageShown ok(const std::string& text) {
        return {text, "Sorvane", platform::MessageButtons::Ok};
    }
    static MessageShown question(const std::string& text) {
        return {text, "提示", platform::MessageButtons::YesNo};
    }

    // commands is declared last, so dir and every recorder it takes are built before it and
    // outlive it.
    TempFolder dir;
    posix::LocaleTextCodec utf8{"UTF-8"};
    RecordingUi ui;
    RecordingShell shell;
    RecordingControl command1;
    fake::FakeWorkbookWriter workbook;
    FileMenuCommands commands{ui, shell, utf8, dir.path(), command1, workbook, "qq.com"};
};

} // namespace sorvane::app::testing
