#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace cv {

// `cryptvigil solve LEVEL.json [--cross] [--max-states N]`: a shortest move script for the level.
// Exit status 0 with a script, 1 when there is none within the limit, 2 for bad arguments or a
// level that cannot be read or decoded.
int runSolveCommand(const std::vector<std::string>& p_args, const std::filesystem::path& p_contentDir,
                    std::ostream& p_out, std::ostream& p_err);

} // namespace cv
