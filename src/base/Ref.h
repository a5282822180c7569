#pragma once
// Weak handles to scene things that can be destroyed. Objects (game objects, their transforms and their
// components) carry a shared life token; a Ref reads as empty once its target has been destroyed, as the
// platform's references do. Comparing Refs compares identity, also after destruction.
#include <cassert>
#include <memory>
#include <type_traits>

namespace Engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    explicit Object(std::shared_ptr<LifeToken> shared) : _life(std::move(shared)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDead(); }

    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = static_cast<const Object*>(target)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other.LifeOf()), _target(other.Raw()) {}

    T* Get() const { return _life && _life->alive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "dereferencing a destroyed or empty Ref");
        return Get();
    }
    T& operator*() const { return *operator->(); }

    // Identity, valid also after the target is gone (never dereference it).
    T* Raw() const { return _target; }
    const std::shared_ptr<LifeToken>& LifeOf() const { return _life; }
    void Reset() {
        _life.reset();
        _target = nullptr;
    }

    // The life token tells apart two objects that happened to live at the same address.
    friend bool operator==(const Ref& a, const Ref& b) { return a._target == b._target && a._life == b._life; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<LifeToken> _life;
    T* _target = nullptr;
};

}  // namespace Engine
