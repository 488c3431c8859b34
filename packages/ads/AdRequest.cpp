#include "packages/ads/AdRequest.h"

#include <utility>

namespace ads {

AdRequest::AdRequest(std::vector<std::string> keywords, std::map<std::string, std::string> extras)
    : keywords(std::move(keywords)), extras(std::move(extras)) {}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    return AdRequest(keywords, extras);
}

}  // namespace ads
