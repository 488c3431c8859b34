#pragma once

#include <map>
#include <string>

namespace ads {

/// What the SDK's initialisation found: the state of each ad network adapter by name.
struct InitializationStatus {
    struct AdapterStatus {
        enum class State { NotReady, Ready };
        State state = State::NotReady;
        std::string description;
    };

    std::map<std::string, AdapterStatus> adapters;
};

}  // namespace ads
