/*
 * Keeps the stored settings in a file that is replaced whole at every save. Construction locks the
 * folder and then loads, since whether load() may delete or rename anything depends on holding the
 * lock. The lock's descriptor doubles as the permission to save: while m_lockFd is negative,
 * flush() writes nothing. A file that does not parse is moved aside first, and if that fails the
 * lock is given up so that no later save can replace it.
 */
#include "core/FileSettings.h"

#include "core/Format.h"
#include "core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv {

namespace {

constexpr const char* TEMP_MARK = ".tmp-";

std::filesystem::path folderOf(const std::filesystem::path& p_path) {
    // A bare file name such as "a.json" has no parent path; its folder is the current one.
    return p_path.parent_path().empty() ? std::filesystem::path(".") : p_path.parent_path();
}

void syncFolder(const std::filesystem::path& p_path) {
    int l_dir = ::open(folderOf(p_path).c_str(), O_RDONLY);
    // The sync is an extra: failing to open the folder is not reported, as the file itself is
    // already in place.
    if (l_dir < 0) return;
    ::fsync(l_dir);
    ::close(l_dir);
}

// "20261225-013000" in UTC.
std::string timestamp() {
    std::time_t l_now = std::time(nullptr);
    std::tm l_utc{};
    gmtime_r(&l_now, &l_utc);
    char l_text[32];
    std::strftime(l_text, sizeof l_text, "%Y%m%d-%H%M%S", &l_utc);
    return l_text;
}

// Renames p_from to p_to unless p_to exists; never replaces a file.
bool renameIfFree(const std::filesystem::path& p_from, const std::filesystem::path& p_to) {
    // link() fails when the target exists, in one step, so no other process can slip a file in
    // between a check and the rename. For a moment the file has both names, never none.
    if (::link(p_from.c_str(), p_to.c_str()) == 0) {
        ::unlink(p_from.c_str());
        return true;
    }
    // Tells the caller to try another name; other errors go on to the plain rename.
    if (errno == EEXIST) return false;
    // No hard links on this file system: the folder lock keeps the check and the rename together.
    std::error_code l_error;
    if (std::filesystem::exists(p_to, l_error)) return false;
    return std::rename(p_from.c_str(), p_to.c_str()) == 0;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& p_path, const std::string& p_text,
                         const std::function<void()>& p_beforeRename) {
    // In the same folder as the target, because rename() cannot cross file systems. mkstemp()
    // replaces the six X in place, hence the writable string.
    std::string l_temp = p_path.string() + TEMP_MARK + "XXXXXX";
    int l_fd = ::mkstemp(l_temp.data());
    if (l_fd < 0) return false;
    ::fchmod(l_fd, 0644);
    const char* l_data = p_text.data();
    size_t l_left = p_text.size();
    while (l_left > 0) {
        // write() may take only part of the data: of 8000 bytes it may write 5000, and the next
        // turn goes on with the remaining 3000.
        ssize_t l_written = ::write(l_fd, l_data, l_left);
        if (l_written <= 0) {
            ::close(l_fd);
            std::remove(l_temp.c_str());
            return false;
        }
        l_data += l_written;
        l_left -= static_cast<size_t>(l_written);
    }
    // The data must be on disk before the rename, or a power cut could leave the final name on an
    // incomplete file.
    bool l_synced = ::fsync(l_fd) == 0;
    ::close(l_fd);
    if (!l_synced) {
        std::remove(l_temp.c_str());
        return false;
    }
    if (p_beforeRename) p_beforeRename();
    if (std::rename(l_temp.c_str(), p_path.c_str()) != 0) {
        std::remove(l_temp.c_str());
        return false;
    }
    // Sync the folder so the rename itself survives a power cut.
    syncFolder(p_path);
    return true;
}

FileSettings::FileSettings(std::filesystem::path p_path) : m_path(std::move(p_path)) {
    lockFolder();
    load();
}

FileSettings::~FileSettings() {
    // Closing the descriptor releases the lock.
    if (m_lockFd >= 0) ::close(m_lockFd);
}

void FileSettings::lockFolder() {
    std::error_code l_error;
    std::filesystem::create_directories(folderOf(m_path), l_error);
    // flock() needs only an open descriptor, so the folder itself serves and no lock file is left
    // behind. O_CLOEXEC stops a program started from here from inheriting the descriptor and
    // holding the lock after the game ends.
    m_lockFd = ::open(folderOf(m_path).c_str(), O_RDONLY | O_CLOEXEC);
    if (m_lockFd < 0) {
        Log::warning(format("Cannot open the saves folder {0}; progress is not saved", folderOf(m_path).string()));
        return;
    }
    // LOCK_NB makes this fail at once rather than wait for the other game to quit.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) return;
    ::close(m_lockFd);
    m_lockFd = -1;
    Log::warning(format("Another game holds the saves folder {0}; this one does not save", folderOf(m_path).string()));
    addNotice(format("Another Cryptvigil 2 is running on these saves ({0}). This game plays on without saving.",
                     folderOf(m_path).string()));
}

void FileSettings::load() {
    if (canSave()) removeStaleTemporaries();
    std::ifstream l_in(m_path, std::ios::binary);
    // No file yet is the normal first start, so there is no warning.
    if (!l_in) return;
    std::stringstream l_text;
    l_text << l_in.rdbuf();
    l_in.close();
    if (readJson(l_text.str())) return;
    if (!canSave()) {
        // The game that holds the folder deals with the file.
        Log::warning(format("Stored settings at {0} could not be read; starting empty", m_path.string()));
        return;
    }
    moveAside();
}

void FileSettings::removeStaleTemporaries() {
    // Left by a save that died half-way; only the game holding the lock writes here.
    std::error_code l_error;
    // The prefix holds the settings file's own name, so temporaries of other files in the folder
    // stay.
    std::string l_prefix = m_path.filename().string() + TEMP_MARK;
    for (const auto& l_entry : std::filesystem::directory_iterator(folderOf(m_path), l_error))
        if (l_entry.path().filename().string().rfind(l_prefix, 0) == 0) std::filesystem::remove(l_entry.path(), l_error);
}

void FileSettings::moveAside() {
    std::filesystem::path l_base = m_path;
    l_base += ".unreadable-" + timestamp();
    std::filesystem::path l_target = l_base;
    // Tries the bare time-stamped name, then "-2", "-3" and so on up to "-1000", for files set
    // aside within the same second.
    for (int l_n = 2; !renameIfFree(m_path, l_target); ++l_n) {
        if (l_n > 1000) {
            // Keep the file where it is and never write over it.
            ::close(m_lockFd);
            m_lockFd = -1;
            Log::warning(format("Stored settings at {0} could not be read nor moved aside; nothing is saved",
                                m_path.string()));
            addNotice(format("Your saved progress in {0} could not be read. It is left as it is and this game "
                             "does not save.", m_path.string()));
            return;
        }
        l_target = l_base;
        l_target += "-" + std::to_string(l_n);
    }
    syncFolder(m_path);
    // Set only once the move has worked, so keptAside() names a file that was really put there.
    m_keptAside = l_target;
    Log::warning(format("Stored settings at {0} could not be read; the file is kept as {1} and new settings start",
                        m_path.string(), l_target.string()));
    addNotice(format("Your saved progress could not be read. The old file is kept as {0}; a new game starts.",
                     l_target.string()));
}

// Writes the complete settings each time. False means they are not known to be stored; without the
// lock the disk is not touched at all.
bool FileSettings::flush() {
    if (!canSave()) return false;
    if (!writeFileAtomically(m_path, toJson(), m_beforeRename)) {
        Log::warning("Could not write stored settings to " + m_path.string());
        return false;
    }
    return true;
}

} // namespace cv
