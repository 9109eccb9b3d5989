#include "housead/HouseAdCore.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "housead/HouseAdViews.h"

namespace checkers::housead {

Routine Timers::After(float seconds, std::function<void()> then) {
    co_await WaitSeconds(seconds);
    then();
}

void Core::Attach(Engine& engine) {
    if (timers_) {
        engine.log().Error("House ads: already bound to an engine");
        return;
    }
    GameObject& root = engine.CreateObject("houseAdNetwork");
    root.SetSurvivesLoads(true);
    timers_ = root.AddComponent<Timers>();
    queue_ = engine.workQueue();
}

Engine* Core::engine() const {
    return timers_ ? &timers_->engine() : nullptr;
}

void Core::Record(std::string_view format, std::string_view unitId, const AdRequest& request) {
    requests.push_back({std::string(format), std::string(unitId), std::string(request.ExtraValue("npa"))});
}

void Core::StartLoad(LoadDone done) {
    if (!timers_)
        return;
    const bool fail = options.failAll;
    std::weak_ptr<Core> weak = weak_from_this();
    // The timer holds the network's state, so a timer that outlives the network still finds it.
    auto serve = [self = shared_from_this(), weak, fail, done = std::move(done)] {
        // The main thread waits here while the worker serves the load and posts the result, so the
        // result is queued before this step's posted work runs.
        self->worker.Run([&] {
            std::optional<std::size_t> card;
            if (!fail)
                card = static_cast<std::size_t>(self->served_++ % CardCount());
            self->queue_->Post([weak, card, done] {
                // A failed load only leaves the ad unloaded. The network writes nothing into the
                // game's log: its lines are the game's own.
                if (!weak.lock())
                    return;
                done(card);
            });
        });
    };
    timers_->StartRoutine(timers_->After(static_cast<float>(options.loadDelaySeconds), std::move(serve)));
}

}  // namespace checkers::housead
