#pragma once

#include <string>
#include <vector>

namespace cv {

// `cryptvigil play [LEVEL.json | --level N] [--frames N] [--screenshot FILE.png]`
int runPlayCommand(const std::vector<std::string>& p_args);

} // namespace cv
