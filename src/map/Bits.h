/*
 * Gives each kind of thing on a map layer its own bit, so that one mask can ask for several kinds
 * at once. The numbers start again in each namespace: 1 is WALL, PLAYER, STAKE or BULLET, so an id
 * can be read only together with its layer.
 */
#pragma once

// What an entity is, per map layer: bits of its id, tested with masks.
namespace cv {

namespace PhysicsLayer {
inline constexpr int WALL = 1;
inline constexpr int LADDER = 2;
// The three door states are separate bits: a mask of 4 | 8 | 16 = 28 matches a door in whichever
// state.
inline constexpr int DOOR_CLOSED = 4;
inline constexpr int DOOR_OPEN_LEFT = 8;
inline constexpr int DOOR_OPEN_RIGHT = 16;
inline constexpr int TRAP_DOOR_CLOSED = 32;
inline constexpr int TRAP_DOOR_OPEN = 64;
inline constexpr int EXIT = 128;
inline constexpr int SPIKES = 256;
inline constexpr int LEDGE = 512;
inline constexpr int SPAWN_WALKER = 1024;
inline constexpr int NO_STAKE = 2048;
inline constexpr int BONUS = 4096;
inline constexpr int AVATAR = 8192;
inline constexpr int NO_COLLISION = 16384;
inline constexpr int REFLECTOR = 32768;
inline constexpr int WATER = 65536;
} // namespace PhysicsLayer

namespace EntityLayer {
inline constexpr int PLAYER = 1;
inline constexpr int CRATE = 2;
inline constexpr int WALKER = 4;
inline constexpr int BULLET_BLOCK = 8;
inline constexpr int FAST_WALKER = 16;
inline constexpr int FLYER = 32;
inline constexpr int RE_WALKER = 64;
inline constexpr int PORTCULLIS = 128;
inline constexpr int GOLEM = 256;
inline constexpr int ACID_WALKER = 512;
inline constexpr int CHASER = 1024;
inline constexpr int HOLY_WATER_JAR = 2048;
inline constexpr int HOLY_WATER = 4096;
inline constexpr int SKELETON = 8192;
inline constexpr int FRANKENSTEIN = 16384;
} // namespace EntityLayer

namespace PlayerMissileLayer {
inline constexpr int STAKE = 1;
}
namespace EnemyMissileLayer {
inline constexpr int BULLET = 1;
}

namespace EntityMaterial {
// Zero shares no bit with a mask, so a material of NONE fails each mask test.
inline constexpr int NONE = 0;
inline constexpr int STONE = 2;
inline constexpr int METAL = 4;
inline constexpr int WOOD = 8;
inline constexpr int FIRE = 16;
inline constexpr int FLESH = 32;
} // namespace EntityMaterial

} // namespace cv
