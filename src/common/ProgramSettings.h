// The program's outside addresses and version, fixed when it is built. The
// entry point (main.cpp) fills this from the generated Settings.h and hands
// it to Form1; no other code reads the generated file, so a test builds the
// window with whatever settings it needs.
#pragma once

#include <string>

namespace sorvane::common {

// The maker's pages, opened from the Help menu and the About box.
struct MakerAddresses {
    std::string contactPage;   // Help > contact
    std::string subscribePage; // Help > mailing list
    std::string softwarePage;  // Help > more programs
    std::string website;       // Help > home page
    std::string siteAddress;   // the host the About box shows and opens
};

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

struct ProgramSettings {
    // The group community member page the browser starts on.
    std::string groupPageUrl;
    // Placed after "@" in every mailbox address.
    std::string mailDomain;
    MakerAddresses maker;
    ProgramVersion version;
};

} // namespace sorvane::common
