// The smallest wx program with a web view: the yardstick for the program's
// start-up time. Shows the address given as its only argument.
#include <wx/frame.h>
#include <wx/webview.h>
#include <wx/wx.h>

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) {
            return false;
        }
        auto* frame = new wxFrame(nullptr, wxID_ANY, "minimal-webview", wxDefaultPosition, wxSize(1007, 579));
        auto* view = wxWebView::New(frame, wxID_ANY, argv[1]);
        (void)view;
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
