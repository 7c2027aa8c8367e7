#include "engine/Scene.h"
#include "engine/SlotTable.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Every remaining object is switched off and destroyed, roots first in
    // creation order, so components see onDisable then onDestroy.
    for (auto* o : order_)
        if (!o->destroyed_) markDestroyed(*o);
    for (auto* o : order_) releaseObject(*o);
    for (auto& list : byPhase_) list.clear();
    hearDeactivations_.clear();
    systems_.clear();
    owned_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    const std::uint32_t index = acquireSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    ObjectHandle h{index, slot.generation};
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), h, nextCreation_++));
    GameObject& ref = *owned;
    slot.object = &ref;
    owned_.push_back(std::move(owned));
    order_.push_back(&ref);
    if (parent) ref.setParent(parent);
    return ref;
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    markDestroyed(object);
}

void Scene::markDestroyed(GameObject& o) {
    // Switch the subtree off first (onDisable), then mark it.
    if (o.activeInHierarchy_) {
        bool self = o.activeSelf_;
        o.setActive(false);
        o.activeSelf_ = self;
    }
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        if (cur->destroyed_) continue;
        cur->destroyed_ = true;
        cur->activeInHierarchy_ = false;
        for (auto& c : cur->components_) {
            if (!c->destroyed_) {
                c->destroyed_ = true;
                if (c->awoken_) c->onDestroy();
            }
        }
        pendingDestroy_.push_back(cur);
        for (auto* ch : cur->children_) stack.push_back(ch);
    }
}

void Scene::releaseObject(GameObject& o) {
    for (auto& s : systems_) s.system->onObjectDestroyed(o);
    Slot& slot = slots_[o.handle_.index];
    if (slot.object == &o) {
        slot.object = nullptr;
        freeSlots_.push_back(o.handle_.index);
    }
}

void Scene::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> dying;
    dying.swap(pendingDestroy_);
    for (auto* o : dying) {
        releaseObject(*o);
        if (o->tag_ != GameObject::kUntagged) untag(*o, o->tag_);
        if (o->parent_ && !o->parent_->destroyed_) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
    }
    auto isDead = [](Component* c) { return c->destroyed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isDead), pendingStart_.end());
    running_.erase(std::remove_if(running_.begin(), running_.end(), isDead), running_.end());
    joining_.erase(std::remove_if(joining_.begin(), joining_.end(), isDead), joining_.end());
    suspended_.erase(std::remove_if(suspended_.begin(), suspended_.end(), isDead), suspended_.end());
    // Free the objects, keeping creation order of the survivors.
    std::size_t w = 0;
    for (std::size_t r = 0; r < owned_.size(); ++r) {
        if (owned_[r]->destroyed_) {
            owned_[r].reset();
        } else {
            if (w != r) owned_[w] = std::move(owned_[r]);
            order_[w] = owned_[w].get();
            ++w;
        }
    }
    owned_.resize(w);
    order_.resize(w);
}

GameObject* Scene::findByName(std::string_view name) const {
    for (auto* o : order_)
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

void Scene::retagged(GameObject& o, std::string_view old) {
    if (old != GameObject::kUntagged) untag(o, old);
    if (o.tag_ == GameObject::kUntagged) return;
    auto it = tagged_.find(o.tag_);
    if (it == tagged_.end()) it = tagged_.emplace(o.tag_, std::vector<GameObject*>{}).first;
    auto& list = it->second;
    // Mostly a new object, which goes last.
    auto at = std::upper_bound(list.begin(), list.end(), o.creationIndex_,
                               [](std::uint64_t index, const GameObject* g) { return index < g->creationIndex_; });
    list.insert(at, &o);
}

void Scene::untag(GameObject& o, std::string_view tag) {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
}

const std::vector<GameObject*>* Scene::taggedWith(std::string_view tag) const {
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? nullptr : &it->second;
}

GameObject* Scene::findByTag(std::string_view tag) const {
    if (tag == GameObject::kUntagged) {
        for (auto* o : order_)
            if (o->activeInHierarchy_ && o->tag_ == tag) return o;
        return nullptr;
    }
    if (const auto* list = taggedWith(tag))
        for (auto* o : *list)
            if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllByTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllByTag(tag, out);
    return out;
}

void Scene::findAllByTag(std::string_view tag, std::vector<GameObject*>& out) const {
    if (tag == GameObject::kUntagged) {
        for (auto* o : order_)
            if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
        return;
    }
    if (const auto* list = taggedWith(tag))
        for (auto* o : *list)
            if (o->activeInHierarchy_) out.push_back(o);
}

void Scene::suspendLifecycle() { ++suspendDepth_; }

void Scene::resumeLifecycle() {
    assert(suspendDepth_ > 0);
    if (--suspendDepth_ > 0) return;
    pendingMayStart_ = true;
    std::vector<Component*> queued;
    queued.swap(suspended_);
    for (auto* c : queued) {
        if (c->destroyed_ || c->awoken_) continue;
        c->awoken_ = true;
        c->awake();
    }
    for (auto* c : queued) {
        if (c->destroyed_) continue;
        if (c->enabled_ && c->object_->activeInHierarchy_ && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->onEnable();
        }
    }
}

void Scene::componentAttached(Component& c) {
    c.order_ = nextComponentOrder_++;
    components_.push_back(&c);
    pendingStart_.push_back(&c);
    pendingMayStart_ = true;
    if (suspendDepth_ > 0) {
        suspended_.push_back(&c);
        return;
    }
    c.awoken_ = true;
    c.awake();
    if (!c.destroyed_ && c.enabled_ && c.object_->activeInHierarchy_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.onEnable();
    }
}

void Scene::mayRun(Component& c) {
    // Only one not started yet can be what the pending ones wait for.
    if (!c.started_) pendingMayStart_ = true;
    if (c.listed_ || c.inert_ || !c.started_ || c.destroyed_) return;
    c.listed_ = true;
    joining_.push_back(&c);
}

void Scene::mergeJoining() {
    if (joining_.empty()) return;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(joining_.begin(), joining_.end(), byOrder);
    if (joining_.size() <= kInsertJoining) {
        // A few joiners (the usual frame: a pooled object switched on) are
        // put in place one by one: a search and a move of the tail each,
        // where a merge would copy and compare the whole list.
        for (Component* c : joining_)
            running_.insert(std::upper_bound(running_.begin(), running_.end(), c, byOrder), c);
        joining_.clear();
        return;
    }
    // Merged through a kept buffer: inplace_merge would allocate every time.
    merged_.clear();
    std::merge(running_.begin(), running_.end(), joining_.begin(), joining_.end(), std::back_inserter(merged_),
               byOrder);
    running_.swap(merged_);
    joining_.clear();
}

void Scene::objectActivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        mayRun(*c);
        if (c->awoken_ && c->enabled_ && !c->destroyed_ && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->onEnable();
        }
    }
}

void Scene::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
    }
    // Index loop up to the count at the start: a system made by one of
    // these calls does not hear of this object.
    const std::size_t n = hearDeactivations_.size();
    for (std::size_t i = 0; i < n; ++i) hearDeactivations_[i]->onObjectDeactivated(o);
}

void Scene::runPhase(Phase phase) {
    if (paused_ && phase != Phase::Input && phase != Phase::Render) return;
    // Index loop: a system may create another system while stepping.
    const std::vector<SceneSystem*>& systems = byPhase_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->step();
}

void Scene::startPending() {
    if (pendingStart_.empty() || !pendingMayStart_) return;
    pendingMayStart_ = false;
    // The two buffers trade places and keep their capacity: components of
    // switched-off objects wait here frame after frame, and a steady frame
    // must not allocate for them.
    std::vector<Component*>& batch = startBatch_;
    batch.clear();
    batch.swap(pendingStart_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->awoken_ || !c->isActiveAndEnabled()) {
            pendingStart_.push_back(c);  // starts when it is first active
            continue;
        }
        c->started_ = true;
        mayRun(*c);
        c->start();
    }
}

void Scene::updateComponents() {
    if (paused_) return;
    // Visits the started components in creation order, as a walk over all
    // of them would; ones made updatable by an earlier update in this pass
    // are merged in and reached if they come later. The ones found switched
    // off after their turn leave the list at once (packed out in the same
    // walk, before w); they join again when switched back on.
    // Every listed component has started and was not inert when listed
    // (mayRun); only its own update can make it inert, so that is asked
    // after the update alone. Listed components are attached: objectActive_
    // is set.
    auto live = [](const Component* c) { return c->enabled_ && !c->destroyed_ && *c->objectActive_; };
    mergeJoining();
    std::size_t i = 0, w = 0;
    // Only this walk changes running_ (updates add to joining_), so its
    // length is read again only after a merge.
    std::size_t n = running_.size();
    for (;;) {
        if (!joining_.empty()) {
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(w),
                           running_.begin() + static_cast<std::ptrdiff_t>(i));
            i = w;
            const bool any = i > 0;
            const std::uint64_t last = any ? running_[i - 1]->order_ : 0;
            mergeJoining();
            auto byOrder = [](std::uint64_t o, const Component* c) { return o < c->order_; };
            i = any ? static_cast<std::size_t>(std::upper_bound(running_.begin(), running_.end(), last, byOrder) -
                                               running_.begin())
                    : 0;
            w = i;
            n = running_.size();
        }
        if (i >= n) break;
        Component* c = running_[i++];
        if (live(c)) c->update();
        if (!c->inert_ && live(c))
            running_[w++] = c;
        else
            c->listed_ = false;
    }
    running_.resize(w);
}

void Scene::notifyPause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->awoken_) c->onApplicationPause(paused);
    }
}

}  // namespace engine
