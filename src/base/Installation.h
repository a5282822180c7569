#pragma once
// Installation<T>: one entry of a stack of installed objects (the running session's store or client),
// made by a scope that keeps the object alive. The newest entry still alive is the current one, whatever
// order the scopes end in: an entry that ends below the top leaves the stack without touching the
// entries above it, so an object is never handed out after its scope has ended. Main thread only.
namespace Engine {

template <class T>
class Installation {
public:
    // Pushes `value` onto the stack whose top `top` is.
    Installation(Installation*& top, T& value) : _top(top), _value(value), _below(top) { _top = this; }
    ~Installation() {
        for (Installation** link = &_top; *link; link = &(*link)->_below)
            if (*link == this) {
                *link = _below;
                return;
            }
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    T& Value() const { return _value; }

private:
    Installation*& _top;
    T& _value;
    Installation* _below;
};

}  // namespace Engine
