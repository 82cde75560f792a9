#include "platform/sdl/PlayCommand.h"

#include "app/ApplicationController.h"
#include "app/PlaySession.h"
#include "core/Log.h"
#include "platform/desktop/CurlHttpFetcher.h"
#include "platform/sdl/PlayLoop.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

namespace cv {

namespace {

bool parseNumber(const std::string& p_text, long& p_out) {
    auto [l_end, l_error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), p_out);
    return l_error == std::errc() && l_end == p_text.data() + p_text.size();
}

std::optional<PlayOptions> parse(const std::vector<std::string>& p_args, std::string& p_error) {
    PlayOptions l_options;
    for (size_t i = 0; i < p_args.size(); ++i) {
        const std::string& l_arg = p_args[i];
        auto l_value = [&]() -> std::optional<std::string> {
            if (i + 1 >= p_args.size()) {
                p_error = l_arg + " needs a value";
                return std::nullopt;
            }
            return p_args[++i];
        };
        if (l_arg == "--level" || l_arg == "--frames") {
            auto l_text = l_value();
            long l_number = 0;
            if (!l_text) return std::nullopt;
            if (!parseNumber(*l_text, l_number) || l_number < 0) {
                p_error = l_arg + " needs a whole number, not " + *l_text;
                return std::nullopt;
            }
            if (l_arg == "--level") l_options.levelIndex = static_cast<int>(l_number);
            else l_options.frames = l_number;
        } else if (l_arg == "--screenshot") {
            auto l_file = l_value();
            if (!l_file) return std::nullopt;
            l_options.screenshot = *l_file;
        } else if (!l_arg.empty() && l_arg[0] == '-') {
            p_error = "unknown option " + l_arg;
            return std::nullopt;
        } else if (!l_options.levelFile) {
            l_options.levelFile = l_arg;
        } else {
            p_error = "only one level file can be played at a time";
            return std::nullopt;
        }
    }
    return l_options;
}

} // namespace

int runPlayCommand(const std::vector<std::string>& p_args) {
    std::string l_error;
    std::optional<PlayOptions> l_options = parse(p_args, l_error);
    if (!l_options) {
        std::cerr << "cryptvigil play: " << l_error << "\n";
        return 2;
    }
    // A player's console shows warnings; the game's debug lines only when asked for.
    const char* l_logLevel = std::getenv("CRYPTVIGIL_LOG");
    Log::setShowDebugLines(l_logLevel && std::string(l_logLevel) == "debug");
    CurlHttpFetcher l_fetcher;
    auto l_loop = std::make_shared<PlayLoop>();
    if (!l_loop->open(*l_options, l_fetcher, &l_error)) {
        std::cerr << "cryptvigil play: " << l_error << "\n";
        return 1;
    }
    l_loop->session().application().object().addComponent<HttpDelivery>(l_fetcher);
    runFrames([l_loop] { return l_loop->frame(); }, l_loop->paced());
    Log::summariseRepeats();
    return l_loop->status();
}

} // namespace cv
