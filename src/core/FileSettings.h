#pragma once

#include "core/StoredSettings.h"

#include <filesystem>
#include <functional>

namespace cv {

// Stored settings kept in one JSON file. flush() writes a temporary file, syncs it and renames
// it over the old one, so a crash mid-save leaves either the old or the new file, never half.
class FileSettings final : public StoredSettings {
public:
    explicit FileSettings(std::filesystem::path p_path);

    bool flush() override;
    const std::filesystem::path& path() const { return m_path; }

    // Runs between the sync and the rename; tests use it to stand in for a crash there.
    void setBeforeRenameHook(std::function<void()> p_hook) { m_beforeRename = std::move(p_hook); }
    // Runs after every successful write; the browser copies the file to lasting storage there.
    void setAfterWriteHook(std::function<void()> p_hook) { m_afterWrite = std::move(p_hook); }

private:
    void load();

    std::filesystem::path m_path;
    std::function<void()> m_beforeRename;
    std::function<void()> m_afterWrite;
};

// Writes p_text to p_path atomically (temp file, fsync, rename). False on any failure.
bool writeFileAtomically(const std::filesystem::path& p_path, const std::string& p_text,
                         const std::function<void()>& p_beforeRename = {});

} // namespace cv
