#pragma once

// What the network's ads share: the engine they are bound to, the options, the request record, the
// worker thread, and the one component on which load timers run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handles.h"
#include "engine/WorkQueue.h"
#include "housead/HouseAdNetwork.h"
#include "housead/HouseAdWorker.h"

namespace checkers::housead {

// The network's own object in the engine, kept through scene loads; its routines time the loads.
class Timers : public Component<Timers> {
  public:
    Routine After(float seconds, std::function<void()> then);
};

class Core : public std::enable_shared_from_this<Core> {
  public:
    // A finished load on the main thread: the index of the served card, or nothing when it failed.
    using LoadDone = std::function<void(std::optional<std::size_t> card)>;

    Core(const HouseAdOptions& start, HouseAdThreads threads)
        : options(start), worker(threads == HouseAdThreads::Inline) {}

    // Main thread only, like everything here but the worker's own jobs.
    HouseAdOptions options;
    std::string appId;
    std::vector<HouseAdRequest> requests;
    HouseAdWorker worker;

    void Attach(Engine& engine);
    // The engine, or null before Attach and once the engine has gone.
    Engine* engine() const;

    void Record(std::string_view format, std::string_view unitId, const AdRequest& request);
    // After the load delay the worker serves the load and hands the result to the main thread, where
    // `done` runs at the same step. Without an engine the load never finishes.
    void StartLoad(LoadDone done);

    // At most one full-screen ad is up at a time.
    bool FullScreenOpen() const { return static_cast<bool>(fullScreen_); }
    void SetFullScreen(GameObject& shown) { fullScreen_ = shown; }

  private:
    Ref<Timers> timers_;
    std::shared_ptr<WorkQueue> queue_;
    ObjectRef fullScreen_;
    std::uint64_t served_ = 0;  // worker thread only: the cards take turns in the order served
};

}  // namespace checkers::housead
