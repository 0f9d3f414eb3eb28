// Wires the wx platform to the main window: builds the system's pieces, hands
// them to Form1 and runs the event loop until the last window is gone.

#include "Settings.h"
#include "app/Form1.h"
#include "app/Texts.h"
#include "common/AtomicFile.h"
#include "platform/Platform.h"
#include "posix/AppFolderChoice.h"
#include "posix/DesktopShell.h"
#include "posix/ExecutableFolder.h"
#include "posix/LocaleTextCodec.h"
#include "posix/NoSkin.h"
#include "posix/RegistryStandIn.h"
#include "posix/SettingVersionSource.h"
#include "wx/SessionEnd.h"
#include "wx/WxUi.h"
#include "xlsx/XlsxWorkbookWriter.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <glib.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// The user's locale for everything; where that is the bare C locale, UTF-8
// for characters, or the toolkit turns every non-ASCII text into nothing.
void applyUserLocale() {
    std::setlocale(LC_ALL, "");
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (!ctype || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// Everything the window's logic is given, in the order it must be built and
// kept: the platform refers to the pieces, Form1 to the platform.
struct Program {
    sorvane::posix::LocaleTextCodec codec;
    sorvane::posix::SettingVersionSource version{sorvane::settings::kOsVersion};
    sorvane::posix::RegistryStandIn registry;
    sorvane::posix::DesktopShell shell;
    sorvane::posix::NoSkin skin;
    sorvane::xlsx::XlsxWorkbookWriter workbook;
    sorvane::wx::WxUi ui;
    std::string programFolder = sorvane::posix::executableFolder();
    // Results beside the executable when its folder is the user's to write,
    // else in a folder of the user's own (an installed package).
    sorvane::posix::AppFolderChoice appFolder =
        sorvane::posix::ChooseAppFolder(programFolder, sorvane::posix::UserFolderInputsFromEnvironment());
    sorvane::platform::Platform platform{ui,
                                         shell,
                                         codec,
                                         version,
                                         registry,
                                         skin,
                                         workbook,
                                         appFolder.folder,
                                         programFolder,
                                         appFolder.writable};
    std::optional<sorvane::app::Form1> form1;
};

// The build's settings as the one value the window is given.
sorvane::common::ProgramSettings buildSettings() {
    namespace settings = sorvane::settings;
    sorvane::common::ProgramSettings s;
    s.groupPageUrl = settings::kGroupPageUrl;
    s.mailDomain = settings::kMailDomain;
    s.maker.contactPage = settings::kContactPageUrl;
    s.maker.subscribePage = settings::kSubscribePageUrl;
    s.maker.softwarePage = settings::kSoftwarePageUrl;
    s.maker.website = settings::kWebsiteUrl;
    s.maker.siteAddress = settings::kSiteAddress;
    s.version = {settings::kVersionMajor, settings::kVersionMinor, settings::kVersionRevision};
    return s;
}

} // namespace

class SorvaneApp final : public wxApp {
public:
    bool OnInit() override {
        // The toolkit's start may have set the locale again from the
        // environment.
        applyUserLocale();
        SetAppName(wxS("sorvane"));
        // Toolkit messages go to the terminal; a modal log box would stop the
        // program in the middle of a page read.
        delete wxLog::SetActiveTarget(new wxLogStderr());
        sorvane::wx::closeWindowsOnSessionEnd();

        // Every path the program writes lies under its folder; without it
        // nothing may be written anywhere.
        if (sorvane::posix::executableFolder().empty()) {
            wxMessageBox(wxString::FromUTF8(sorvane::app::texts::kNoProgramFolder),
                         wxString::FromUTF8(sorvane::app::texts::kAppTitle), wxOK | wxICON_ERROR);
            return false;
        }

        program_ = std::make_unique<Program>();
        program_->form1.emplace(program_->platform, buildSettings());
        sorvane::wx::runOnDisplayLost([this] { program_->form1->SessionLost(); });
        program_->form1->create();
        return true;
    }

    int OnExit() override {
        // The windows are gone by now; Form1's controls answer from their
        // last state and touch no widget.
        program_.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<Program> program_;
};

wxIMPLEMENT_APP_NO_MAIN(SorvaneApp);

int main(int argc, char** argv) {
    applyUserLocale();
    // New files get 0666 less this mask; read before any thread starts.
    sorvane::common::processUmask();
    // Compositing buys nothing for a page of tables and costs memory and CPU
    // where there is no GPU.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    // On a Wayland desktop the program runs through its X server: when the
    // compositor goes away, GTK's Wayland side ends the process on its own,
    // before the program could save anything, where a lost X connection
    // still lets the closing sequence run (SessionEnd.h). Without an X
    // server GTK falls back to Wayland. A GDK_BACKEND the user set is kept.
    setenv("GDK_BACKEND", "x11,wayland", 0);
    // The web engine's data folder and the window class follow this name.
    g_set_prgname("sorvane");
    return wxEntry(argc, argv);
}
