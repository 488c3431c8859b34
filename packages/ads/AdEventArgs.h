#pragma once

#include <string>

namespace ads {

/// Arguments of a banner event; `message` says why a load failed and is empty otherwise.
struct AdEventArgs {
    std::string message;
};

}  // namespace ads
