#pragma once
// The enabled components of one kind (cameras, lights, renderers) for the renderer to
// walk without searching the scene. Components add themselves on enable and remove
// themselves on disable and destruction.

#include <algorithm>
#include <vector>

namespace zs {

template <class T>
class EnabledSet {
public:
    EnabledSet() { items_.reserve(256); }  // a level's worth: switching effects on allocates nothing
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace zs
