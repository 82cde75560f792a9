#pragma once

#include <string>
#include <vector>

namespace cv {

class MyExtensions {
public:
    // Natural order of file names: runs of digits compare by value ("a2" before "a10"). Each run
    // of digits or of other characters is padded on the left to the longest name's length, digit
    // runs with spaces and others with U+FFFF, and the keys compare by code point. Names are read
    // as UTF-8; equal keys keep their given order.
    static std::vector<std::string> CustomSort(std::vector<std::string> p_list);
};

} // namespace cv
