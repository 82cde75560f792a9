/*
 * Picks the content folder by trying places in a fixed order.
 */
#include "app/ContentFolder.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace cv {

std::filesystem::path contentFolder() {
    // An empty variable counts as unset.
    if (const char* l_env = std::getenv("CRYPTVIGIL_CONTENT"); l_env && *l_env) return l_env;
    std::error_code l_error;
    std::filesystem::path l_built = CRYPTVIGIL_CONTENT_DIR;
    if (std::filesystem::is_directory(l_built, l_error)) return l_built;
    std::filesystem::path l_exe = std::filesystem::read_symlink("/proc/self/exe", l_error);
    // An executable at /opt/cv/game gives /opt/cv/content.
    if (!l_error) return l_exe.parent_path() / "content";
    return "content";
}

} // namespace cv
