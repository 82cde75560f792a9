#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cv {

// The engine's debug log. Lines go to stderr unless a sink is installed; tests and the
// simulator install a LogCapture to read the warnings back.
class Log {
public:
    enum class Level { Info, Warning };
    using Sink = std::function<void(Level, const std::string&)>;

    static void log(const std::string& p_message);
    static void warning(const std::string& p_message);

    // Replaces the sink (summing up repeats to the old one first); returns the previous one. An
    // empty sink restores stderr output.
    static Sink setSink(Sink p_sink);
    // A warning is written once; its identical repeats are only counted until this writes one
    // line per repeated warning saying how many more times it came, and starts counting afresh.
    static void summariseRepeats();
    static void setQuiet(bool p_quiet);

private:
    static void write(Level p_level, const std::string& p_message);
};

// Collects log lines for as long as it lives, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& warnings() const { return m_warnings; }
    const std::vector<std::string>& lines() const { return m_lines; }
    bool hasWarning(const std::string& p_text) const;
    void clear();

private:
    Log::Sink m_previous;
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_lines;
};

} // namespace cv
