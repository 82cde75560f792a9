#pragma once

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace cv {

// A component of which the game uses one: Instance() finds the first in the loaded scenes and keeps it
// until it is destroyed.
template <typename T>
class SingletonBehaviour : public Component {
public:
    static T* Instance(Engine& p_engine) {
        // A stored instance of another engine (tests run several) does not count.
        if (!s_instance || &s_instance->engine() != &p_engine) s_instance = p_engine.template findComponent<T>();
        return static_cast<T*>(s_instance);
    }

protected:
    SingletonBehaviour() = default;
    ~SingletonBehaviour() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    // Kept as the base, which still exists while its destructor clears it.
    static inline SingletonBehaviour* s_instance = nullptr;
};

} // namespace cv
