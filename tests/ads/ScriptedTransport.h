#pragma once

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "packages/ads/AdTransport.h"

/// A transport whose answers the test gives: initialisation can be held until released, and
/// every ad request waits until the test answers it, from a thread of its own.
class ScriptedTransport : public ads::AdTransport {
public:
    struct Call {
        std::string adUnitId;
        ads::AdSize size;
        ads::AdRequest request;
        Completion done;
    };

    ads::InitializationStatus Initialize(const std::string& applicationId) override {
        initThread = std::this_thread::get_id();
        receivedApplicationId = applicationId;
        if (held) {
            gate.wait();
        }
        return {};
    }
    void RequestAd(const std::string& adUnitId, const ads::AdSize& size,
                   const ads::AdRequest& request, Completion done) override {
        calls.push_back({adUnitId, size, request, std::move(done)});
    }

    /// Initialisation waits for Release.
    void Hold() {
        held = true;
        gate = release.get_future().share();
    }
    void Release() { release.set_value(); }
    /// Answers request `index` from another thread, as a network library would.
    void Answer(std::size_t index, const ads::AdLoadResult& result) {
        std::thread([this, index, result] { calls.at(index).done(result); }).join();
    }

    std::thread::id initThread;
    std::string receivedApplicationId;
    std::vector<Call> calls;

private:
    bool held = false;
    std::promise<void> release;
    std::shared_future<void> gate;
};
