#pragma once

#include "core/Math.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace cv {

// The bits of one 32-bit value as another type (the browser build's library has no bit_cast).
template <typename To, typename From>
To bitsAs(const From& p_from) {
    static_assert(sizeof(To) == sizeof(From));
    To l_to;
    std::memcpy(&l_to, &p_from, sizeof(To));
    return l_to;
}

// The keys a subclass keeps its own snapshot state under.
enum class MetaKey : std::uint8_t {
    ANIMATION, BLADE_DIR, BLADE_HELD, BLADE_POS, COUNT, CURRENT_NODE, DEAD_COUNT, FIRED, FLIP_X, HEAD, HEALTH, INDEX,
    LENGTH, OPEN, ROTATION, SHOCK, SPAWNING
};
inline constexpr std::array<std::string_view, 17> META_KEY_NAMES = {
    "animation", "bladeDir", "bladeHeld", "bladePos", "count", "currentNode", "deadCount", "fired", "flipX", "head",
    "health", "index", "length", "open", "rotation", "shock", "spawning"};

enum class MetaType : std::uint8_t { NONE, INT, BOOL, FLOAT, VEC2, ANIMATION };

// A clip of the entity's animator, kept by index so a snapshot holds no text.
struct AnimationIndex {
    int index = -1;
};

// One value of a subclass: its key, its type and up to two 32-bit words. No padding, so a
// snapshot compares and hashes as raw bytes.
struct MetaSlot {
    MetaKey key = MetaKey::ANIMATION;
    MetaType type = MetaType::NONE;
    std::uint16_t unused = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

// The values of one subclass, in a fixed number of inline slots.
class MetaValues {
public:
    static constexpr int CAPACITY = 4;

    void set(MetaKey p_key, int p_value) { put(p_key, MetaType::INT, bitsAs<std::uint32_t>(p_value), 0); }
    void set(MetaKey p_key, bool p_value) { put(p_key, MetaType::BOOL, p_value ? 1u : 0u, 0); }
    void set(MetaKey p_key, float p_value) { put(p_key, MetaType::FLOAT, bitsAs<std::uint32_t>(p_value), 0); }
    void set(MetaKey p_key, Vec2 p_value) {
        put(p_key, MetaType::VEC2, bitsAs<std::uint32_t>(p_value.x), bitsAs<std::uint32_t>(p_value.y));
    }
    void set(MetaKey p_key, AnimationIndex p_value) {
        put(p_key, MetaType::ANIMATION, bitsAs<std::uint32_t>(p_value.index), 0);
    }

    // A missing key or a value of another type reads as the fallback.
    template <typename T>
    T get(MetaKey p_key, T p_fallback) const {
        const MetaSlot* l_slot = find(p_key);
        if (!l_slot || l_slot->type != typeOf<T>()) return p_fallback;
        if constexpr (std::is_same_v<T, bool>) return l_slot->first != 0;
        else if constexpr (std::is_same_v<T, Vec2>)
            return Vec2{bitsAs<float>(l_slot->first), bitsAs<float>(l_slot->second)};
        else if constexpr (std::is_same_v<T, AnimationIndex>) return AnimationIndex{bitsAs<int>(l_slot->first)};
        else return bitsAs<T>(l_slot->first);
    }

    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const MetaSlot& slot(int p_index) const { return m_slots[static_cast<size_t>(p_index)]; }
    const MetaSlot* find(MetaKey p_key) const {
        for (int i = 0; i < m_count; ++i)
            if (m_slots[static_cast<size_t>(i)].key == p_key) return &m_slots[static_cast<size_t>(i)];
        return nullptr;
    }

private:
    template <typename T>
    static constexpr MetaType typeOf() {
        if constexpr (std::is_same_v<T, int>) return MetaType::INT;
        else if constexpr (std::is_same_v<T, bool>) return MetaType::BOOL;
        else if constexpr (std::is_same_v<T, float>) return MetaType::FLOAT;
        else if constexpr (std::is_same_v<T, Vec2>) return MetaType::VEC2;
        else return MetaType::ANIMATION;
    }
    void put(MetaKey p_key, MetaType p_type, std::uint32_t p_first, std::uint32_t p_second) {
        MetaSlot* l_slot = const_cast<MetaSlot*>(find(p_key));
        if (!l_slot) {
            // A class never has more values than the slots; one more would overwrite the last.
            if (m_count < CAPACITY) ++m_count;
            l_slot = &m_slots[static_cast<size_t>(m_count - 1)];
        }
        *l_slot = MetaSlot{p_key, p_type, 0, p_first, p_second};
    }

    std::array<MetaSlot, CAPACITY> m_slots{};
    std::int32_t m_count = 0;
};

// The undo snapshot of one entity: plain bytes, copied and compared as such.
struct Meta {
    std::int32_t id = 0;
    std::int32_t layer = 0;
    Vec2 position;
    Vec2 direction;
    Vec2 looking;
    std::int32_t sinkLevel = 0;
    bool active = false;
    bool deathDiving = false;
    bool erased = false;
    // Burning: the game's undo leaves it as it is, an exact one puts it back.
    bool onFire = false;
    MetaValues values;

    template <typename T>
    T get(MetaKey p_key, T p_fallback) const {
        return values.get(p_key, p_fallback);
    }

    // Word by word, without a branch: a library call per entity would cost more than the compare.
    friend bool operator==(const Meta& p_a, const Meta& p_b) {
        constexpr size_t WORDS = sizeof(Meta) / sizeof(std::uint32_t);
        std::array<std::uint32_t, WORDS> l_a;
        std::array<std::uint32_t, WORDS> l_b;
        std::memcpy(l_a.data(), &p_a, sizeof(Meta));
        std::memcpy(l_b.data(), &p_b, sizeof(Meta));
        std::uint32_t l_difference = 0;
        for (size_t i = 0; i < WORDS; ++i) l_difference |= l_a[i] ^ l_b[i];
        return l_difference == 0;
    }
};

static_assert(std::is_trivially_copyable_v<Meta>);
static_assert(sizeof(Meta) % sizeof(std::uint32_t) == 0);
static_assert(std::has_unique_object_representations_v<MetaSlot>);
static_assert(sizeof(Meta) == 10 * 4 + sizeof(MetaValues), "a snapshot has no padding to compare");

// Mixes a snapshot's bytes into p_seed: equal snapshots give equal hashes, with no allocation.
inline std::uint64_t metaHash(const Meta& p_meta, std::uint64_t p_seed) {
    const auto* l_bytes = reinterpret_cast<const unsigned char*>(&p_meta);
    std::uint64_t l_hash = p_seed ^ 0x9E3779B97F4A7C15ULL;
    for (size_t i = 0; i < sizeof(Meta); i += 8) {
        std::uint64_t l_word = 0;
        std::memcpy(&l_word, l_bytes + i, std::min<size_t>(8, sizeof(Meta) - i));
        l_hash = (l_hash ^ l_word) * 0x100000001B3ULL;
        l_hash ^= l_hash >> 29;
    }
    return l_hash;
}

// The level's own values in a snapshot.
struct LevelBackup {
    int playerWalkPhase = 0;
    int enemyWalkPhase = 0;
    int turnFrames = 0;
    int totalEntities = 0;
};

} // namespace cv
