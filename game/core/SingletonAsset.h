#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace game {

// The single data asset of a type (a configuration asset). Every live asset of type T counts as
// loaded; when none is, the assets that the type's resource loader provides are taken (the
// built-in resources). The first one is recorded and returned; none when there is no asset.
template <class T>
class SingletonAsset {
 public:
  using ResourceLoader = std::function<std::vector<T*>()>;

  static T* Instance() {
    if (s_Instance) return s_Instance;
    if (!Loaded().empty()) {
      s_Instance = Loaded().front();
    } else if (Loader()) {
      std::vector<T*> fromResources = Loader()();
      if (!fromResources.empty()) s_Instance = fromResources.front();
    }
    return s_Instance;
  }

  // Where the built-in resources of this type come from.
  static void SetResourceLoader(ResourceLoader loader) { Loader() = std::move(loader); }

 protected:
  SingletonAsset() { Loaded().push_back(static_cast<T*>(this)); }
  SingletonAsset(const SingletonAsset&) : SingletonAsset() {}
  SingletonAsset& operator=(const SingletonAsset&) { return *this; }
  ~SingletonAsset() {
    T* self = static_cast<T*>(this);
    auto& loaded = Loaded();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), self), loaded.end());
    if (s_Instance == self) s_Instance = nullptr;
  }

 private:
  static std::vector<T*>& Loaded() {
    static std::vector<T*> loaded;
    return loaded;
  }
  static ResourceLoader& Loader() {
    static ResourceLoader loader;
    return loader;
  }
  inline static T* s_Instance = nullptr;
};

}  // namespace game
