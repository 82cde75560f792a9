#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cv {

// The engine's persistent key-value store: int, float and string values by key.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;

    bool hasKey(const std::string& p_key) const;
    bool hasString(const std::string& p_key) const;
    // A value of another kind under the key is refused with a warning: the default is answered.
    int getInt(const std::string& p_key, int p_default = 0) const;
    float getFloat(const std::string& p_key, float p_default = 0.0f) const;
    std::string getString(const std::string& p_key, const std::string& p_default = "") const;
    void setInt(const std::string& p_key, int p_value);
    void setFloat(const std::string& p_key, float p_value);
    void setString(const std::string& p_key, const std::string& p_value);
    void deleteKey(const std::string& p_key);
    // Moves the value under p_key, whatever its kind, to the first free key of p_base, p_base.2,
    // p_base.3 ...: an earlier copy is never overwritten. Answers the key it went to.
    std::string moveAside(const std::string& p_key, const std::string& p_base);

    // Writes the values to lasting storage. Returns false (and logs a warning) when it could not.
    virtual bool flush() = 0;
    // Where the values are kept, in words for the player.
    virtual std::string location() const { return "memory"; }

    // The values as one JSON object, and back. readJson answers false, keeping nothing, for a text
    // that is not a JSON object; a member of another kind (an object, a list, a number out of
    // range) is kept as its JSON text, with a warning.
    std::string toJson() const;
    bool readJson(const std::string& p_text);

    // Things the player must be told (a save that could not be read, a game that cannot save),
    // each once: taking them empties the list.
    void addNotice(const std::string& p_text) { m_notices.push_back(p_text); }
    std::vector<std::string> takeNotices() { return std::exchange(m_notices, {}); }

protected:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> m_values;

private:
    std::vector<std::string> m_notices;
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
