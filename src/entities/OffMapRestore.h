#pragma once

#include "entities/Entity.h"
#include "map/MapController.h"

namespace cv {

// Runs the snapshot restore of a creature that holds no map cell. The base restore enters it
// into its cell; whoever already holds that cell keeps it, and the creature leaves again.
template <typename Restore>
void restoreOffMap(Entity& p_creature, MapController& p_map, const Meta& p_meta, Restore p_restore) {
    Entity* l_holder = p_map.getEntity(p_meta.layer, p_meta.position);
    if (l_holder == &p_creature) l_holder = nullptr;
    if (l_holder) p_map.removeEntity(p_meta.layer, *l_holder, p_meta.position);
    p_restore();
    if (p_map.getEntity(p_creature.layer, p_creature.position) == &p_creature)
        p_map.removeEntity(p_creature.layer, p_creature);
    if (l_holder) p_map.addEntity(p_meta.layer, *l_holder, p_meta.position);
}

} // namespace cv
