#include "wx/WebDataStore.h"

#include <webkit2/webkit2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::wx {

namespace {

constexpr const char* kCookieFile = "cookies.sqlite";

// Takes others' rights off a file or folder of ours; leaves links and other
// people's files alone.
void restrictToOwner(const std::string& path, mode_t wanted) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode) || info.st_uid != getuid()) {
        return;
    }
    if ((info.st_mode & 07777) != wanted) {
        chmod(path.c_str(), wanted);
    }
}

std::string programFolderIn(const char* base) {
    const char* program = g_get_prgname();
    const std::string name = (program && *program) ? program : "sorvane";
    gchar* folder = g_build_filename(base, name.c_str(), nullptr);
    std::string result(folder);
    g_free(folder);
    return result;
}

} // namespace

std::string webDataFolder() {
    return programFolderIn(g_get_user_data_dir());
}

bool prepareWebDataFolder() {
    // The engine's cache may hold pages of the logged-in community: it is
    // kept from other users like the cookies and the page storage.
    const std::string cache = programFolderIn(g_get_user_cache_dir());
    if (g_mkdir_with_parents(cache.c_str(), 0700) == 0) {
        restrictToOwner(cache, 0700);
    }
    const std::string folder = webDataFolder();
    if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
        return false;
    }
    restrictToOwner(folder, 0700);
    // Created beforehand with the owner's rights only; the engine would
    // otherwise create it readable by everyone.
    const std::string cookies = folder + "/" + kCookieFile;
    int fd = ::open(cookies.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
    restrictToOwner(cookies, 0600);
    return true;
}

void persistCookies(WebKitWebView* view) {
    if (!view) {
        return;
    }
    WebKitWebContext* context = webkit_web_view_get_context(view);
    WebKitCookieManager* cookies = context ? webkit_web_context_get_cookie_manager(context) : nullptr;
    if (!cookies) {
        return;
    }
    const std::string file = webDataFolder() + "/" + kCookieFile;
    webkit_cookie_manager_set_persistent_storage(cookies, file.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
}

} // namespace sorvane::wx
