#include "core/FileSettings.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace cv {

bool writeFileAtomically(const std::filesystem::path& p_path, const std::string& p_text,
                         const std::function<void()>& p_beforeRename) {
    std::filesystem::path l_temp = p_path;
    l_temp += ".tmp";
    int l_fd = ::open(l_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (l_fd < 0) return false;
    const char* l_data = p_text.data();
    size_t l_left = p_text.size();
    while (l_left > 0) {
        ssize_t l_written = ::write(l_fd, l_data, l_left);
        if (l_written <= 0) {
            ::close(l_fd);
            std::remove(l_temp.c_str());
            return false;
        }
        l_data += l_written;
        l_left -= static_cast<size_t>(l_written);
    }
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
    int l_dir = ::open(p_path.parent_path().empty() ? "." : p_path.parent_path().c_str(), O_RDONLY);
    if (l_dir >= 0) {
        ::fsync(l_dir);
        ::close(l_dir);
    }
    return true;
}

FileSettings::FileSettings(std::filesystem::path p_path) : m_path(std::move(p_path)) { load(); }

void FileSettings::load() {
    std::ifstream l_in(m_path);
    if (!l_in) return;
    std::stringstream l_text;
    l_text << l_in.rdbuf();
    auto l_json = nlohmann::json::parse(l_text.str(), nullptr, false);
    if (l_json.is_discarded() || !l_json.is_object()) {
        Log::warning("Stored settings at " + m_path.string() + " could not be read; starting empty.");
        return;
    }
    for (auto& [l_key, l_value] : l_json.items()) {
        if (l_value.is_number_integer()) m_values[l_key] = l_value.get<int>();
        else if (l_value.is_number_float()) m_values[l_key] = l_value.get<float>();
        else if (l_value.is_string()) m_values[l_key] = l_value.get<std::string>();
    }
}

bool FileSettings::flush() {
    nlohmann::json l_json = nlohmann::json::object();
    for (const auto& l_entry : m_values) {
        const std::string& l_key = l_entry.first;
        std::visit([&](const auto& l_v) { l_json[l_key] = l_v; }, l_entry.second);
    }
    std::error_code l_error;
    if (!m_path.parent_path().empty()) std::filesystem::create_directories(m_path.parent_path(), l_error);
    if (!writeFileAtomically(m_path, l_json.dump(1), m_beforeRename)) {
        Log::warning("Could not write stored settings to " + m_path.string());
        return false;
    }
    if (m_afterWrite) m_afterWrite();
    return true;
}

} // namespace cv
