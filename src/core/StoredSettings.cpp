#include "core/StoredSettings.h"

namespace cv {

bool StoredSettings::hasKey(const std::string& p_key) const { return m_values.count(p_key) != 0; }

int StoredSettings::getInt(const std::string& p_key, int p_default) const {
    auto l_it = m_values.find(p_key);
    if (l_it == m_values.end()) return p_default;
    if (auto l_int = std::get_if<int>(&l_it->second)) return *l_int;
    return p_default;
}

float StoredSettings::getFloat(const std::string& p_key, float p_default) const {
    auto l_it = m_values.find(p_key);
    if (l_it == m_values.end()) return p_default;
    if (auto l_float = std::get_if<float>(&l_it->second)) return *l_float;
    return p_default;
}

std::string StoredSettings::getString(const std::string& p_key, const std::string& p_default) const {
    auto l_it = m_values.find(p_key);
    if (l_it == m_values.end()) return p_default;
    if (auto l_text = std::get_if<std::string>(&l_it->second)) return *l_text;
    return p_default;
}

void StoredSettings::setInt(const std::string& p_key, int p_value) { m_values[p_key] = p_value; }
void StoredSettings::setFloat(const std::string& p_key, float p_value) { m_values[p_key] = p_value; }
void StoredSettings::setString(const std::string& p_key, const std::string& p_value) { m_values[p_key] = p_value; }
void StoredSettings::deleteKey(const std::string& p_key) { m_values.erase(p_key); }

} // namespace cv
