#pragma once

#include "core/StoredSettings.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace cv {

// Stored settings kept in one JSON file. flush() writes a temporary file of its own name, syncs it
// and renames it over the old one, so a crash mid-save leaves either the old or the new file.
// The folder is locked while the settings live: a second game on the same folder reads the saves
// but never writes them. A file that cannot be read is moved aside whole before anything is
// written, under a name with the time that is never reused.
class FileSettings final : public StoredSettings {
public:
    explicit FileSettings(std::filesystem::path p_path);
    ~FileSettings() override;
    FileSettings(const FileSettings&) = delete;
    FileSettings& operator=(const FileSettings&) = delete;

    bool flush() override;
    std::string location() const override { return m_path.string(); }
    const std::filesystem::path& path() const { return m_path; }
    // False when another game holds the folder: nothing is written then.
    bool canSave() const { return m_lockFd >= 0; }
    // Where an unreadable file was moved at load.
    const std::optional<std::filesystem::path>& keptAside() const { return m_keptAside; }

    // Runs between the sync and the rename; tests use it to stand in for a crash there.
    void setBeforeRenameHook(std::function<void()> p_hook) { m_beforeRename = std::move(p_hook); }

private:
    void lockFolder();
    void load();
    void removeStaleTemporaries();
    void moveAside();

    std::filesystem::path m_path;
    std::function<void()> m_beforeRename;
    std::optional<std::filesystem::path> m_keptAside;
    int m_lockFd = -1;
};

// Writes p_text to p_path atomically (a temp file of a unique name, fsync, rename). False on any
// failure.
bool writeFileAtomically(const std::filesystem::path& p_path, const std::string& p_text,
                         const std::function<void()>& p_beforeRename = {});

} // namespace cv
