#pragma once

// The scene runtime: it owns every object, the scene registry, the engine clock, the queued start steps,
// the routines, work posted from other threads, the master volume and the screen size. Nothing in it
// reads the time: the front end (or a test) calls Advance. Everything but Post runs on the main thread.
//
// An "operation" is one tap, one routine resume, one posted work item, one scene load or one fixed
// step's round of OnFixedStep calls. When an operation returns, the queued start steps run and a scene
// load asked for during it takes effect; objects destroyed during a step are freed when it ends. What
// code outside any operation queues (a test calling game code directly) runs at the next tap or step,
// or at RunPending; that holds for the start steps queued by a routine's first leg as well.
//
// Its sources, one concern each:
//   Engine.cpp        objects and components: create, copy from templates, destroy, find; scenes and
//                     their loads; the queued start steps; the master volume
//   EngineClock.cpp   time: Advance, the fixed step, routines and their waits, work posted from threads
//   EngineScreen.cpp  the screen: every object's rectangle, the drawing traversal, the hit test and
//                     TapAt, which delivers a tap to what the hit test finds

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"
#include "engine/WorkQueue.h"
#include "platform/Platform.h"

namespace checkers {

class Engine {
  public:
    // Builds a scene's layout: creates its objects and templates, adds components and fills their fields.
    using SceneBuild = std::function<void(Engine&)>;
    using DrawVisitor = std::function<void(const GameObject&, const Rect&)>;

    // The fixed step: 50 steps per engine second.
    static constexpr std::int64_t kFixedStepMicros = 20'000;

    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Platform& platform() const { return platform_; }
    Log& log() const { return platform_.log; }

    // --- Objects -------------------------------------------------------------------------------------
    // A new object, a root when `parent` is null. Under a template it is part of that template.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new template: an object kept out of the scene that the layout fills and the game copies.
    GameObject& CreateTemplate(std::string name);
    // A deep copy of `original` (children too, every component with its field values) under `parent`.
    // Outside a scene build the copies' OnCreate run before this returns and their OnStart are queued.
    // Field values are copied as they are: a handle in a field that names a part of the original still
    // names that part, so a copy finds its own parts with GetComponent or child().
    GameObject& Instantiate(const GameObject& original, GameObject* parent);
    // The same, answering the copy's counterpart of the component `original`. Throws std::logic_error
    // when `original` is on no object (a component made on its own and never added).
    template <class T>
    T& Instantiate(const T& original, GameObject* parent);
    // At once: detaches `object` from its parent, takes it and everything under it out of tag queries,
    // clears every handle to them, ends their routines and runs their OnDestroy. Memory is freed after
    // the current step.
    void Destroy(GameObject& object);
    // Live scene objects carrying `tag`, in creation order (active or not; never templates).
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    // The first object named `name` that is active in the hierarchy, in scene order: roots in creation
    // order (survivors included, whatever their layer), each depth-first, a parent before its children
    // and earlier siblings first. Never a template; null when none.
    GameObject* FindObject(std::string_view name) const;
    // The live root objects of the scene (survivors included), in creation order, active or not; never
    // templates. With children() this walks every object in scene order, hidden ones too (tools that
    // inspect a scene need those).
    std::vector<GameObject*> Roots() const;

    // --- Scenes --------------------------------------------------------------------------------------
    void RegisterScene(int index, std::string name, SceneBuild build);
    // Destroys every root object not marked to survive (with its routines) and builds the scene; then
    // the new scene's objects come to life and start. Asked for inside an operation it takes effect when
    // that operation returns, otherwise at once; the old scene's memory goes when the running step or tap
    // ends (outside any, when the next one ends). Of two loads asked for in one operation, the last one
    // wins and the first never happens. An unknown scene is an error line and nothing else.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    // Index of the scene loaded last, or -1 before the first load.
    int sceneIndex() const { return sceneIndex_; }

    // --- Clock ---------------------------------------------------------------------------------------
    // Moves the clock on by `seconds`, in fixed steps; a remainder shorter than a step is kept for the
    // next call.
    void Advance(double seconds);
    // One fixed step: start steps still queued run, the clock moves by kFixedStepMicros, due routines
    // resume (earliest first), posted work runs, OnFixedStep runs on the started components of active
    // objects.
    void Step();
    std::int64_t nowMicros() const { return nowMicros_; }
    // The time a frame shows: the clock and the part of the next fixed step that real time has spent
    // already, so that what glides moves at the screen's rate rather than the step's.
    std::int64_t drawMicros() const { return nowMicros_ + unspentMicros_; }
    // Runs queued start steps and a requested scene load now. The front end never needs it; a test that
    // calls game code directly, outside any tap or step, can use it.
    void RunPending();
    // True while a routine is waiting, work is posted, or a start step or load is queued.
    bool HasPendingWork() const;
    // For a front end that sleeps while idle: the engine-clock time (as nowMicros) at which the earliest
    // waiting routine resumes (in the first fixed step that brings the clock to it or past it); nowMicros
    // when a start step or a load is queued or work is posted; nullopt when nothing waits at all.
    // OnFixedStep hooks run at every step regardless, so on waking the front end advances the clock by
    // the real time that passed, never by the wait alone. Main thread only, like everything but Post.
    std::optional<std::int64_t> NextWakeMicros() const;

    // --- Screen, drawing and taps --------------------------------------------------------------------
    // Size of the screen in layout units (the front end sets it; tests too).
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }
    // Visits every object active in the hierarchy in drawing order (a parent before its children,
    // earlier siblings before later ones; roots by draw layer, lower first, then in creation order) with
    // its screen rectangle.
    void ForEachDrawn(const DrawVisitor& visit) const;
    // The last-drawn object that takes taps and whose rectangle holds `point`, or null.
    GameObject* HitTest(Vec2 point) const;
    // A tap at `point`: the hit object's tap receivers run, as one operation. False when nothing was hit.
    bool TapAt(Vec2 point);

    // --- Sound ---------------------------------------------------------------------------------------
    // Scales every sound; 1 until set, kept across scene loads.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // --- Threads -------------------------------------------------------------------------------------
    // Safe from any thread, also while the main thread steps: `work` runs on the main thread at the next
    // fixed step, as an operation of its own, in the order posted (work posted by posted work runs a step
    // later). Once the engine is being destroyed, posting does nothing.
    void Post(std::function<void()> work) { queue_->Post(std::move(work)); }
    std::shared_ptr<WorkQueue> workQueue() const { return queue_; }

  private:
    friend class ComponentBase;
    friend class GameObject;

    struct Scene {
        std::string name;
        SceneBuild build;
    };
    struct RoutineSlot;

    GameObject& NewObject(std::string name, GameObject* parent, bool isTemplate);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, std::vector<ComponentBase*>& made);
    void Attach(GameObject& object, std::unique_ptr<ComponentBase> component);
    void Welcome(const std::vector<ComponentBase*>& components);
    void Bury(GameObject& object, std::vector<ComponentBase*>& dying);
    // Live scene roots in drawing order: by layer, then creation order.
    std::vector<GameObject*> DrawnRoots() const;
    void StartRoutine(ComponentBase& owner, Routine routine);
    void Resume(const std::shared_ptr<RoutineSlot>& slot);
    void EndRoutinesOf(const ComponentBase& owner);
    void RequestLoad(int index);
    void Load(int index);
    void FreeDestroyed();
    template <class F>
    void RunOperation(F&& operation);
    static const GameObject& SourceOf(const ComponentBase& component);
    static std::size_t IndexOf(const GameObject& object, const ComponentBase& component);

    Platform& platform_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; destroyed ones until freed
    std::map<int, Scene> scenes_;
    int sceneIndex_ = -1;
    std::optional<int> requestedLoad_;
    bool building_ = false;
    std::vector<ComponentBase*> built_;  // components made during the current scene build, layout order
    std::deque<std::shared_ptr<detail::Anchor<ComponentBase>>> pendingStarts_;
    std::vector<std::shared_ptr<RoutineSlot>> routines_;
    std::uint64_t routineSequence_ = 0;
    std::int64_t nowMicros_ = 0;
    std::int64_t unspentMicros_ = 0;
    int depth_ = 0;          // > 0 while an operation runs
    bool settling_ = false;  // inside RunPending
    Vec2 screenSize_{1080.0f, 1920.0f};
    float masterVolume_ = 1.0f;
    std::shared_ptr<WorkQueue> queue_;
};

// For a class with one registered component (held in a static Ref): the newcomer destroys the live
// one registered before it, if there is one, and registers itself. A registration whose object has
// gone reads as null and is simply replaced.
template <class T>
void ReplaceRegistered(Ref<T>& registered, T& newcomer) {
    if (T* older = registered.get(); older != nullptr && older != &newcomer)
        newcomer.engine().Destroy(older->object());
    registered = newcomer;
}

template <class T>
T& Engine::Instantiate(const T& original, GameObject* parent) {
    const GameObject& source = SourceOf(original);
    const std::size_t index = IndexOf(source, original);
    GameObject& copy = Instantiate(source, parent);
    return static_cast<T&>(*copy.components()[index]);
}

}  // namespace checkers
