#pragma once
// A template object: a function that builds an object tree in a scene. Instantiate calls it;
// the built root remembers its prefab, so copying an existing object re-instantiates the prefab.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

class Prefab {
public:
    using Builder = std::function<GameObject*(Scene&)>;
    Prefab() = default;
    Prefab(std::string name, Builder build) : data_(std::make_shared<Data>(Data{std::move(name), std::move(build)})) {}

    bool Valid() const { return data_ && data_->build; }
    explicit operator bool() const { return Valid(); }
    const std::string& name() const;
    GameObject* Build(Scene& scene) const { return data_->build(scene); }
    bool operator==(const Prefab& o) const { return data_ == o.data_; }

private:
    struct Data {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
