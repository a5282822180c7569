#pragma once
// InlineFunction<R(Args...), Capacity>: a callable kept inside its owner when it fits in Capacity bytes,
// on the heap otherwise. std::function keeps only 16 bytes in place, so a lambda capturing a reference and
// two vectors costs it an allocation and a pointer chase per call; kept in place, calling it touches only
// the memory around it. For things called by the thousand per frame (tweens).
//
// Move-only (the callable must be move-constructible). Calling an empty one is a programming error.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction(F&& callable) {
        Emplace(std::forward<F>(callable));
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineFunction() { Reset(); }

    template <class F>
    void Emplace(F&& callable) {
        using Callable = std::decay_t<F>;
        Reset();
        if constexpr (sizeof(Callable) <= Capacity && alignof(Callable) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Callable>) {
            ::new (static_cast<void*>(_storage)) Callable(std::forward<F>(callable));
            _ops = &kInPlace<Callable>;
        } else {
            ::new (static_cast<void*>(_storage)) Callable*(new Callable(std::forward<F>(callable)));
            _ops = &kOnHeap<Callable>;
        }
    }

    void Reset() {
        if (!_ops) return;
        // Emptied first: a callable whose destructor reaches back here finds it empty.
        const Ops* ops = std::exchange(_ops, nullptr);
        ops->destroy(_storage);
    }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) { return _ops->invoke(_storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void*);
    };
    template <class C>
    static C* InPlace(void* storage) {
        return std::launder(static_cast<C*>(storage));
    }
    template <class C>
    static constexpr Ops kInPlace{
        [](void* s, Args&&... args) -> R { return (*InPlace<C>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) {
            ::new (to) C(std::move(*InPlace<C>(from)));
            InPlace<C>(from)->~C();
        },
        [](void* s) { InPlace<C>(s)->~C(); }};
    template <class C>
    static constexpr Ops kOnHeap{
        [](void* s, Args&&... args) -> R { return (**InPlace<C*>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) { ::new (to) C*(*InPlace<C*>(from)); },
        [](void* s) { delete *InPlace<C*>(s); }};

    void TakeFrom(InlineFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->move(other._storage, _storage);
        _ops = std::exchange(other._ops, nullptr);
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace Engine
