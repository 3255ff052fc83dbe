// Shared state kept by type for the life of the process. The set-up hook
// registers each state once; commands look it up by its type. A state is never
// replaced or removed, so a pointer handed out stays valid until exit.
#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace tarnwell::shell {

class StateStore {
public:
    // Registers `state` under its type; false (and nothing changes) when that type
    // is already managed.
    template <typename T>
    bool manage(std::shared_ptr<T> state) {
        std::lock_guard lock(mutex_);
        return states_.try_emplace(std::type_index(typeid(T)), std::move(state)).second;
    }

    // The state of type T, or nullptr when none was registered.
    template <typename T>
    T* get() const {
        std::lock_guard lock(mutex_);
        auto it = states_.find(std::type_index(typeid(T)));
        return it == states_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace tarnwell::shell
