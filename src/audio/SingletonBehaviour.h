#pragma once

#include "core/Engine.h"
#include "core/SceneObject.h"

#include <typeindex>

namespace cv {

// A component of which the game uses one: Instance() finds the first in the engine's scenes and
// keeps it, in that engine, until it is destroyed. Engines run side by side each keep their own.
template <typename T>
class SingletonBehaviour : public Component {
public:
    static T* Instance(Engine& p_engine) {
        Component*& l_slot = p_engine.instanceSlot(typeid(T));
        if (!l_slot) l_slot = p_engine.template findComponent<T>();
        return static_cast<T*>(l_slot);
    }

protected:
    SingletonBehaviour() = default;
    ~SingletonBehaviour() override {
        Component*& l_slot = engine().instanceSlot(typeid(T));
        if (l_slot == this) l_slot = nullptr;
    }
};

} // namespace cv
