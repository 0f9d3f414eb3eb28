// Everything a test needs to run the program's core: all fakes, sharing one
// event log, a fresh temporary AppFolder, and the real codec (UTF-8 unless
// the test picks another charset). The fakes are public members so a test
// reads as `fake.ui.advance(100)` or `fake.shell.calls()`.
//
//     fake::FakePlatform fake;
//     app::Form1 form(fake.platform());
//     form.create();
//     auto& window = fake.ui.mainWindow();
#pragma once

#include "fake/EventLog.h"
#include "fake/FakeRegistry.h"
#include "fake/FakeShell.h"
#include "fake/FakeSkin.h"
#include "fake/FakeUi.h"
#include "fake/FakeVersionSource.h"
#include "fake/FakeWindow.h"
#include "fake/FakeWorkbookWriter.h"
#include "fake/TempFolder.h"
#include "platform/Platform.h"
#include "posix/LocaleTextCodec.h"

#include <functional>
#include <memory>
#include <string>

namespace sorvane::fake {

// Forwards to a LocaleTextCodec that can be swapped while the platform
// (which holds a reference to this) lives.
class SwitchableCodec final : public platform::ITextCodec {
public:
    explicit SwitchableCodec(const std::string& charset) { setCharset(charset); }
    std::string encode(std::string_view utf8) const override { return codec_->encode(utf8); }
    std::string decode(std::string_view bytes) const override {
        if (beforeDecode) {
            beforeDecode(bytes); // may throw, as a reader failing midway
        }
        return codec_->decode(bytes);
    }
    void setCharset(const std::string& charset) {
        codec_ = std::make_unique<posix::LocaleTextCodec>(charset);
    }
    const std::string& charset() const { return codec_->charset(); }

    // Runs before every decode with the bytes to decode: a test injects a
    // failure (by throwing) or an event in the middle of a file's reading.
    std::function<void(std::string_view bytes)> beforeDecode;

private:
    std::unique_ptr<posix::LocaleTextCodec> codec_;
};

class FakePlatform {
public:
    explicit FakePlatform(const std::string& charset = "UTF-8");
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // The platform to hand to the program. Its appFolder is folder.path();
    // a test may point it elsewhere (e.g. "/") before the program starts.
    platform::Platform& platform() { return platform_; }
    const std::string& appFolder() const { return platform_.appFolder; }
    // Text files are read and written in this charset from now on.
    void setCharset(const std::string& charset) { codec.setCharset(charset); }

    EventLog log;
    TempFolder folder;
    FakeUi ui{log};
    FakeShell shell{log};
    FakeRegistry registry{log};
    FakeVersionSource version{log};
    FakeSkin skin{log};
    FakeWorkbookWriter workbook;
    SwitchableCodec codec;

private:
    platform::Platform platform_;
};

} // namespace sorvane::fake
