// Handle<T>: a reference to a scene object or component that reads null once its target is gone.
// Use it wherever a reference is found at run time and kept across frames.
#pragma once

#include <memory>

namespace engine {

// Owned by every scene object and component; handles watch it.
using LifeToken = std::shared_ptr<const char>;
inline LifeToken makeLifeToken() { return std::make_shared<const char>(0); }

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(T* target) {
        if (target) {
            ptr_ = target;
            life_ = target->lifeToken();
        }
    }
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() { *this = Handle(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace engine
