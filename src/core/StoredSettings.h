#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace cv {

// The engine's persistent key-value store: int, float and string values by key.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;

    bool hasKey(const std::string& p_key) const;
    int getInt(const std::string& p_key, int p_default = 0) const;
    float getFloat(const std::string& p_key, float p_default = 0.0f) const;
    std::string getString(const std::string& p_key, const std::string& p_default = "") const;
    void setInt(const std::string& p_key, int p_value);
    void setFloat(const std::string& p_key, float p_value);
    void setString(const std::string& p_key, const std::string& p_value);
    void deleteKey(const std::string& p_key);

    // Writes the values to lasting storage. Returns false (and logs a warning) when it could not.
    virtual bool flush() = 0;

protected:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> m_values;
};

// Keeps values in memory only; for tests and the simulator.
class MemorySettings final : public StoredSettings {
public:
    bool flush() override { ++m_flushCount; return true; }
    int flushCount() const { return m_flushCount; }

private:
    int m_flushCount = 0;
};

} // namespace cv
