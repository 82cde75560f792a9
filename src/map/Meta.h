#pragma once

#include "core/Math.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace cv {

// A typed value in an entity's snapshot.
using MetaValue = std::variant<int, bool, float, std::string, Vec2>;

// The undo snapshot of one entity. Subclasses keep their extra state in values under fixed keys.
struct Meta {
    int id = 0;
    int layer = 0;
    bool active = false;
    Vec2 position;
    Vec2 direction;
    Vec2 looking;
    bool deathDiving = false;
    bool erased = false;
    int sinkLevel = 0;
    std::map<std::string, MetaValue> values;

    // A missing key or a value of another type reads as the fallback.
    template <typename T>
    T get(const std::string& p_key, T p_fallback) const {
        auto l_it = values.find(p_key);
        if (l_it == values.end()) return p_fallback;
        if (const T* l_value = std::get_if<T>(&l_it->second)) return *l_value;
        return p_fallback;
    }
};

// The snapshot of the whole level, taken before each of the hunter's moves.
struct LevelBackup {
    int playerWalkPhase = 0;
    int enemyWalkPhase = 0;
    int turnFrames = 0;
    int totalEntities = 0;
    std::vector<Meta> metas;
};

} // namespace cv
