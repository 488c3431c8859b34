#pragma once

#include <string>

namespace ads {

/// The answer of the ad network to one ad load: an ad to show, or why there is none.
struct AdLoadResult {
    bool filled = false;
    std::string message;

    static AdLoadResult Filled() { return {true, ""}; }
    static AdLoadResult Failed(std::string why) { return {false, std::move(why)}; }
};

}  // namespace ads
