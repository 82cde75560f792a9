/*
 * Sends log lines to the installed sink or else to stderr, holding back repeated warnings. The
 * state sits in function-local statics, built on first use, so logging also works while other
 * globals are being set up.
 */
#include "core/Log.h"

#include "core/Format.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace cv {

namespace {
// The log is the one process-wide facility of the engine, like the platform's own console.
Log::Sink& sink() {
    static Log::Sink s_sink;
    return s_sink;
}
bool& quiet() {
    static bool s_quiet = false;
    return s_quiet;
}
// Warning text -> copies held back since it was first written. Bounded: past the limit new texts
// are written every time, as before.
constexpr std::size_t MAX_COUNTED = 4096;
std::map<std::string, long>& repeats() {
    static std::map<std::string, long> s_repeats;
    return s_repeats;
}
} // namespace

void Log::summariseRepeats() {
    std::map<std::string, long> l_repeats = std::move(repeats());
    repeats().clear();
    for (const auto& [l_text, l_count] : l_repeats)
        if (l_count > 0) write(Level::Warning, format("\"{0}\" was repeated {1} more times", l_text, std::to_string(l_count)));
    // write() has just counted the summary lines as new warnings; forget them.
    repeats().clear();
}

void Log::log(const std::string& p_message) { write(Level::Info, p_message); }
void Log::warning(const std::string& p_message) { write(Level::Warning, p_message); }

Log::Sink Log::setSink(Sink p_sink) {
    // Must come before the swap, so the counts reach the sink that saw the first copies.
    summariseRepeats();
    Sink l_old = std::move(sink());
    sink() = std::move(p_sink);
    return l_old;
}

void Log::setQuiet(bool p_quiet) { quiet() = p_quiet; }

void Log::write(Level p_level, const std::string& p_message) {
    if (p_level == Level::Warning) {
        auto l_seen = repeats().find(p_message);
        if (l_seen != repeats().end()) {
            ++l_seen->second;
            return;
        }
        if (repeats().size() < MAX_COUNTED) repeats().emplace(p_message, 0);
    }
    if (sink()) {
        sink()(p_level, p_message);
        return;
    }
    // Quiet silences stderr only; a sink gets its lines regardless.
    if (quiet()) return;
    std::cerr << (p_level == Level::Warning ? "warning: " : "") << p_message << '\n';
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so captures must end in the reverse order of their
    // creation.
    m_previous = Log::setSink([this](Log::Level p_level, const std::string& p_message) {
        m_lines.push_back(p_message);
        if (p_level == Log::Level::Warning) m_warnings.push_back(p_message);
    });
}

LogCapture::~LogCapture() { Log::setSink(std::move(m_previous)); }

bool LogCapture::hasWarning(const std::string& p_text) const {
    return std::find(m_warnings.begin(), m_warnings.end(), p_text) != m_warnings.end();
}

// Leaves the repeat counts alone: a warning captured before is still held back afterwards.
void LogCapture::clear() {
    m_warnings.clear();
    m_lines.clear();
}

} // namespace cv
