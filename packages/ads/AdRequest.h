#pragma once

#include <map>
#include <string>
#include <vector>

namespace ads {

/// What an ad load asks the network for: targeting keywords and extra parameters. Made by
/// AdRequest::Builder; immutable afterwards.
class AdRequest {
public:
    class Builder {
    public:
        Builder& AddKeyword(std::string keyword);
        Builder& AddExtra(std::string key, std::string value);
        AdRequest Build() const;

    private:
        std::vector<std::string> keywords;
        std::map<std::string, std::string> extras;
    };

    const std::vector<std::string>& Keywords() const { return keywords; }
    const std::map<std::string, std::string>& Extras() const { return extras; }

private:
    AdRequest(std::vector<std::string> keywords, std::map<std::string, std::string> extras);

    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

}  // namespace ads
