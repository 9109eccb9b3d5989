// Objects, their lifecycle and scenes.

#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/EngineInternal.h"

namespace checkers {

Engine::Engine(Platform& platform) : platform_(platform), queue_(std::make_shared<WorkQueue>()) {}

Engine::~Engine() {
    // Never back to zero: nothing queued (a start step, a load) runs while the engine is taken down.
    ++depth_;
    queue_->Close();
    // OnDestroy hooks may make new objects; a few passes catch those as well.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<GameObject*> roots;
        for (const auto& o : objects_) {
            if (o->alive() && o->parent_ == nullptr)
                roots.push_back(o.get());
        }
        if (roots.empty())
            break;
        for (GameObject* root : roots)
            Destroy(*root);
    }
    for (const auto& slot : routines_) {
        if (slot->handle)
            slot->handle.destroy();
    }
    routines_.clear();
    pendingStarts_.clear();
    objects_.clear();
}

GameObject& Engine::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    object.template_ = isTemplate || (parent != nullptr && parent->template_);
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        // Made under an object that is already gone: it went with its parent.
        if (!parent->alive())
            object.anchor_->target = nullptr;
    }
    return object;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Engine::CreateTemplate(std::string name) {
    return NewObject(std::move(name), nullptr, true);
}

void Engine::Attach(GameObject& object, std::unique_ptr<ComponentBase> component) {
    ComponentBase* c = component.get();
    c->object_ = &object;
    object.components_.push_back(std::move(component));
    if (!object.alive()) {
        c->anchor_->target = nullptr;
        return;
    }
    if (object.template_)
        return;
    if (building_) {
        built_.push_back(c);
        return;
    }
    Welcome({c});
}

// Brings new components to life: OnCreate for each, in order, then a queued OnStart.
void Engine::Welcome(const std::vector<ComponentBase*>& components) {
    ++depth_;
    detail::OnExit leave([this] { --depth_; });
    for (ComponentBase* c : components) {
        if (!c->alive() || c->created_)
            continue;
        c->created_ = true;
        c->OnCreate();
        if (c->alive())
            pendingStarts_.push_back(c->anchor_);
    }
}

GameObject& Engine::CopyTree(const GameObject& original, GameObject* parent,
                             std::vector<ComponentBase*>& made) {
    // Taken first: `parent` may be `original` itself, whose child list grows below.
    const std::vector<GameObject*> children = original.children_;
    GameObject& copy = NewObject(original.name_, parent, false);
    copy.tag_ = original.tag_;
    copy.active_ = original.active_;
    copy.layout_ = original.layout_;
    if (parent == nullptr)
        copy.drawLayer_ = original.drawLayer_;
    for (const auto& component : original.components_) {
        std::unique_ptr<ComponentBase> c = component->Clone();
        c->object_ = &copy;
        if (!copy.alive())
            c->anchor_->target = nullptr;
        made.push_back(c.get());
        copy.components_.push_back(std::move(c));
    }
    for (const GameObject* child : children)
        CopyTree(*child, &copy, made);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    std::vector<ComponentBase*> made;
    GameObject& copy = CopyTree(original, parent, made);
    if (copy.template_ || !copy.alive())
        return copy;
    if (building_) {
        built_.insert(built_.end(), made.begin(), made.end());
    } else {
        Welcome(made);
    }
    return copy;
}

const GameObject& Engine::SourceOf(const ComponentBase& component) {
    if (component.object_ == nullptr)
        throw std::logic_error("Instantiate: the component to copy is on no object");
    return *component.object_;
}

std::size_t Engine::IndexOf(const GameObject& object, const ComponentBase& component) {
    const auto& list = object.components_;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == list.end())
        throw std::logic_error("Instantiate: the component to copy is not on \"" + object.name_ + "\"");
    return static_cast<std::size_t>(it - list.begin());
}

void Engine::Bury(GameObject& object, std::vector<ComponentBase*>& dying) {
    object.anchor_->target = nullptr;
    for (const auto& c : object.components_) {
        if (c->anchor_->target == nullptr)
            continue;
        c->anchor_->target = nullptr;
        EndRoutinesOf(*c);
        if (c->created_)
            dying.push_back(c.get());
    }
    for (GameObject* child : object.children_) {
        if (child->alive())
            Bury(*child, dying);
    }
}

void Engine::Destroy(GameObject& object) {
    if (!object.alive())
        return;
    if (object.parent_ != nullptr) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    std::vector<ComponentBase*> dying;
    Bury(object, dying);
    // The memory stays until the step ends, so hooks and handlers still running on these objects are safe.
    // Queued work is left for the operation that destroyed them (or the next step) to run.
    ++depth_;
    detail::OnExit leave([this] { --depth_; });
    for (ComponentBase* c : dying)
        c->OnDestroy();
}

void Engine::FreeDestroyed() {
    if (depth_ > 0)
        return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (o->alive() && !o->template_ && o->tag_ == tag)
            found.push_back(o.get());
    }
    return found;
}

namespace {

const GameObject* FindActiveIn(const GameObject& object, std::string_view name) {
    if (!object.activeSelf())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (const GameObject* found = FindActiveIn(*object.child(i), name))
            return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Engine::FindObject(std::string_view name) const {
    for (const GameObject* root : Roots()) {
        if (const GameObject* found = FindActiveIn(*root, name))
            return const_cast<GameObject*>(found);
    }
    return nullptr;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (o->alive() && !o->template_ && o->parent_ == nullptr)
            roots.push_back(o.get());
    }
    return roots;
}

void Engine::RegisterScene(int index, std::string name, SceneBuild build) {
    scenes_[index] = Scene{std::move(name), std::move(build)};
}

void Engine::LoadScene(int index) {
    if (!scenes_.contains(index)) {
        log().Error("Scene " + std::to_string(index) + " is not registered");
        return;
    }
    RequestLoad(index);
}

void Engine::LoadScene(std::string_view name) {
    for (const auto& [index, scene] : scenes_) {
        if (scene.name == name) {
            RequestLoad(index);
            return;
        }
    }
    log().Error("Scene \"" + std::string(name) + "\" is not registered");
}

void Engine::RequestLoad(int index) {
    if (depth_ > 0) {
        requestedLoad_ = index;  // after the running operation; a later request in it wins
        return;
    }
    // The old scene's memory waits for the next step or tap: the caller (a handler that a test calls
    // directly) may still be running on one of the objects that just went.
    Load(index);
    RunPending();
}

void Engine::Load(int index) {
    {
        // Part of one operation: nothing queued runs until the new scene has come to life.
        ++depth_;
        detail::OnExit leave([this] { --depth_; });
        std::vector<GameObject*> leaving;
        for (const auto& o : objects_) {
            if (o->alive() && o->parent_ == nullptr && !o->survivesLoads_)
                leaving.push_back(o.get());
        }
        for (GameObject* o : leaving)
            Destroy(*o);

        sceneIndex_ = index;
        // A copy: the layout may register scenes while it runs.
        const SceneBuild build = scenes_.at(index).build;
        built_.clear();
        building_ = true;
        detail::OnExit built([this] { building_ = false; });
        build(*this);
    }
    const std::vector<ComponentBase*> made = std::exchange(built_, {});
    Welcome(made);
}

void Engine::RunPending() {
    if (depth_ > 0 || settling_)
        return;
    settling_ = true;
    detail::OnExit leave([this] { settling_ = false; });
    for (;;) {
        if (!pendingStarts_.empty()) {
            const auto anchor = pendingStarts_.front();
            pendingStarts_.pop_front();
            ComponentBase* c = anchor->target;
            if (c == nullptr || c->started_)
                continue;
            c->started_ = true;
            ++depth_;
            detail::OnExit done([this] { --depth_; });
            c->OnStart();
            continue;
        }
        if (requestedLoad_) {
            const int index = *requestedLoad_;
            requestedLoad_.reset();
            Load(index);
            continue;
        }
        break;
    }
}

bool Engine::HasPendingWork() const {
    return NextWakeMicros().has_value();
}

void Engine::SetMasterVolume(float volume) {
    if (!(volume >= 0.0f))
        volume = 0.0f;  // also NaN
    masterVolume_ = std::min(volume, 1.0f);
}

}  // namespace checkers
