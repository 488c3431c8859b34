#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ads {

class BannerView;

/// A banner event: handlers called in subscription order with the banner and the arguments.
/// Raised on the main thread only.
template <typename Args>
class AdEvent {
public:
    using Handler = std::function<void(const BannerView& sender, const Args& args)>;

    void Subscribe(Handler handler) { handlers.push_back(std::move(handler)); }
    int HandlerCount() const { return static_cast<int>(handlers.size()); }

    /// A handler may destroy the sender; the handlers are copied first for that reason.
    void Raise(const BannerView& sender, const Args& args) const {
        const auto snapshot = handlers;
        for (const auto& handler : snapshot) {
            handler(sender, args);
        }
    }

private:
    std::vector<Handler> handlers;
};

}  // namespace ads
