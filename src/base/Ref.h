#pragma once
// Weak handles to scene things that can be destroyed. Objects (game objects, their transforms and their
// components) carry a shared life token; a Ref reads as empty once its target has been destroyed, as the
// platform's references do. Comparing Refs compares identity, also after destruction.
//
// A Ref may also point at a part of an object (a member such as a component's timer, or a base of a type
// that is not an Object): it carries the owner's life token, as shared_ptr's aliasing constructor does,
// and reads as empty once the owner is destroyed. So nothing needs a raw pointer into another object.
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
    // `part` of the live object `owner` (a member or a base): it lives as long as the owner does.
    Ref(const Object& owner, T* part) : _life(owner.Life()), _target(part) {}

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
    // It was given a target, which has been destroyed since (an empty Ref is not gone).
    bool IsGone() const { return _target && !Get(); }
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

// A Ref to `part` of `owner`, its type told by the part: `Engine::PartRef(*this, _timer)`.
template <class T>
Ref<T> PartRef(const Object& owner, T& part) {
    return Ref<T>(owner, &part);
}

}  // namespace Engine
