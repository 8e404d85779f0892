#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  transform_.MarkSubtreeChanged();
  scene_->RegisterComponent(c);
  // Inside a construction scope (or on an inactive object) Awake waits for activation.
  if (activeInHierarchy_ && !awaitingAwake_) c.Activate();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  transform_.MarkSubtreeChanged();
  RefreshActive();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  (void)wasActiveInHierarchy;
  RefreshActive();
}

void GameObject::CollectActivationChanges(std::vector<GameObject*>& changed) {
  const Transform* parent = transform_.Parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (Transform* child : transform_.Children()) child->gameObject().CollectActivationChanges(changed);
}

void GameObject::RefreshActive() {
  // Flags for the whole subtree first, so hooks see a consistent hierarchy; then the hooks,
  // parents before children.
  ScratchPool<GameObject*>::Lease changed(scene_->objectScratch_);
  CollectActivationChanges(*changed);
  ScratchPool<Ref<GameObject>>::Lease refs(scene_->refScratch_);
  refs->assign(changed->begin(), changed->end());
  for (Ref<GameObject>& r : *refs) {
    GameObject* go = r.Get();
    if (!go) continue;
    if (go->activeInHierarchy_) {
      if (!go->awaitingAwake_) go->ActivateComponents();
    } else {
      go->DeactivateComponents();
    }
  }
}

void GameObject::ActivateComponents() {
  // Index loop: Awake/OnEnable may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy_) return;  // a hook switched the object off again
    Component* c = components_[i].get();
    if (!c->destroyRequested_) c->Activate();
  }
}

void GameObject::DeactivateComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_) return;  // a hook switched it back on
    Component* c = components_[i].get();
    c->Deactivate();
    // Switching an object off stops the sequences of all its components.
    if (!c->sequences_.empty()) scene_->sequences().StopAllOwnedBy(*c);
  }
}

bool GameObject::SendMessage(std::string_view message) {
  bool handled = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested_) continue;
    handled = c->ReceiveMessage(message) || handled;
  }
  return handled;
}

}  // namespace engine
