// The remote ad policy file: whatever it holds, the policy stays within its sane ranges.

#include "core/Log.h"
#include "services/AdsPolicy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_data, std::size_t p_size) {
    cv::Log::setQuiet(true);
    std::string l_xml(reinterpret_cast<const char*>(p_data), p_size);
    for (int l_session : {0, 5, 2147483647}) {
        cv::AdsPolicy l_policy;
        cv::applyAdsConfig(l_xml, "android", l_session, l_policy);
        if (!cv::isSane(l_policy)) std::abort();
    }
    return 0;
}
