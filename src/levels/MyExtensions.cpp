/*
 * Sorts names so that the numbers in them follow their value, "level2" before "level10".
 * CustomSort() decodes each name to code points, sortKey() pads its runs of digits and of other
 * characters to a common length, and comparing those keys gives the order.
 */
#include "levels/MyExtensions.h"

#include <algorithm>
#include <numeric>

namespace cv {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Invalid or truncated sequences become U+FFFD, one per offending byte.
std::u32string decodeUtf8(const std::string& p_text) {
    std::u32string l_out;
    std::size_t i = 0;
    while (i < p_text.size()) {
        auto l_lead = static_cast<unsigned char>(p_text[i]);
        // The high bits of the lead byte tell how many bytes follow; -1 marks one that cannot
        // start a sequence, such as 0x80.
        int l_extra = l_lead < 0x80 ? 0 : (l_lead >> 5) == 0x6 ? 1 : (l_lead >> 4) == 0xE ? 2 : (l_lead >> 3) == 0x1E ? 3 : -1;
        char32_t l_code = l_extra == 0 ? l_lead : l_extra == 1 ? (l_lead & 0x1F) : l_extra == 2 ? (l_lead & 0x0F) : (l_lead & 0x07);
        bool l_valid = l_extra >= 0 && i + l_extra < p_text.size();
        for (int k = 1; l_valid && k <= l_extra; ++k) {
            auto l_next = static_cast<unsigned char>(p_text[i + k]);
            if ((l_next & 0xC0) != 0x80) l_valid = false;
            l_code = (l_code << 6) | (l_next & 0x3F);
        }
        static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and codes above U+10FFFF: 0xC0 0x80 decodes to 0,
        // below the two-byte minimum of 0x80.
        if (l_valid && (l_code < MIN_FOR_LENGTH[l_extra] || l_code > 0x10FFFF || (l_code >= 0xD800 && l_code <= 0xDFFF)))
            l_valid = false;
        if (!l_valid) {
            l_out.push_back(REPLACEMENT);
            // Skips one byte only, so a valid character right behind it is still read.
            ++i;
            continue;
        }
        l_out.push_back(l_code);
        i += static_cast<std::size_t>(l_extra) + 1;
    }
    return l_out;
}

bool isDigit(char32_t p_c) { return p_c >= U'0' && p_c <= U'9'; }

std::u32string sortKey(const std::u32string& p_name, std::size_t p_maxLen) {
    std::u32string l_key;
    std::size_t i = 0;
    while (i < p_name.size()) {
        bool l_digits = isDigit(p_name[i]);
        std::size_t l_end = i;
        while (l_end < p_name.size() && isDigit(p_name[l_end]) == l_digits) ++l_end;
        std::size_t l_length = l_end - i;
        // Padding goes in front. Spaces sort below digits, so at length 7 "2" gets six, "10" gets
        // five, and 2 comes first. U+FFFF sorts high, so "b" comes after "aa".
        if (l_length < p_maxLen) l_key.append(p_maxLen - l_length, l_digits ? U' ' : U'\uFFFF');
        l_key.append(p_name, i, l_length);
        i = l_end;
    }
    return l_key;
}

} // namespace

std::vector<std::string> MyExtensions::CustomSort(std::vector<std::string> p_list) {
    std::vector<std::u32string> l_names;
    l_names.reserve(p_list.size());
    std::size_t l_maxLen = 0;
    for (const auto& l_name : p_list) {
        l_names.push_back(decodeUtf8(l_name));
        l_maxLen = std::max(l_maxLen, l_names.back().size());
    }
    std::vector<std::u32string> l_keys;
    l_keys.reserve(l_names.size());
    // The longest whole name is at least as long as any run, so all runs are padded to equal
    // width.
    for (const auto& l_name : l_names) l_keys.push_back(sortKey(l_name, l_maxLen));

    std::vector<std::size_t> l_order(p_list.size());
    std::iota(l_order.begin(), l_order.end(), std::size_t{0});
    // Names with equal keys keep their given order.
    std::stable_sort(l_order.begin(), l_order.end(), [&](std::size_t a, std::size_t b) { return l_keys[a] < l_keys[b]; });

    std::vector<std::string> l_sorted;
    l_sorted.reserve(p_list.size());
    for (std::size_t l_index : l_order) l_sorted.push_back(std::move(p_list[l_index]));
    return l_sorted;
}

} // namespace cv
