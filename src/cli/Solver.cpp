#include "cli/Solver.h"

#include "animation/SpriteAnimation.h"
#include "app/ContentFolder.h"
#include "cli/Simulation.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/Log.h"
#include "entities/Bonus.h"
#include "entities/Character.h"
#include "entities/Crate.h"
#include "entities/Entity.h"
#include "entities/Exit.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "game/SwipeDirection.h"
#include "map/MapController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#ifdef __linux__
#include <unistd.h>
#endif

namespace cv {

namespace {

// Word-at-a-time 64-bit hash (xxhash-style rounds, splitmix finaliser). States are told apart by
// this hash alone: two different states that collide would merge and one of them would go
// unsearched. With a good 64-bit hash the chance of any collision among n states is about
// n^2 / 2^65, under 1e-7 for the million states a search may hold; a miss of that kind could only
// make the search report a longer script or none, never a wrong one (the script is replayed).
class StateHasher {
public:
    void word(std::uint64_t p_word) {
        m_hash ^= p_word * PRIME_2;
        m_hash = ((m_hash << 31) | (m_hash >> 33)) * PRIME_1;
        ++m_words;
    }
    void number(int p_value) { word(static_cast<std::uint64_t>(static_cast<std::int64_t>(p_value))); }
    // Grid values are whole or simple fractions; rounding also makes -0 and 0 alike.
    void number(float p_value) {
        float l_scaled = p_value * 1024.0f;
        word(static_cast<std::uint64_t>(static_cast<std::int64_t>(l_scaled + (l_scaled < 0.0f ? -0.5f : 0.5f))));
    }
    void vec(Vec2 p_value) {
        number(p_value.x);
        number(p_value.y);
    }
    void text(const std::string& p_text) {
        number(static_cast<int>(p_text.size()));
        for (size_t i = 0; i < p_text.size(); i += 8) {
            std::uint64_t l_chunk = 0;
            std::memcpy(&l_chunk, p_text.data() + i, std::min<size_t>(8, p_text.size() - i));
            word(l_chunk);
        }
    }
    std::uint64_t finish() const {
        std::uint64_t l_hash = m_hash ^ m_words;
        l_hash = (l_hash ^ (l_hash >> 30)) * 0xbf58476d1ce4e5b9ULL;
        l_hash = (l_hash ^ (l_hash >> 27)) * 0x94d049bb133111ebULL;
        return l_hash ^ (l_hash >> 31);
    }

private:
    static constexpr std::uint64_t PRIME_1 = 0x9E3779B185EBCA87ULL;
    static constexpr std::uint64_t PRIME_2 = 0xC2B2AE3D27D4EB4FULL;
    std::uint64_t m_hash = 0x27D4EB2F165667C5ULL;
    std::uint64_t m_words = 0;
};

// A pinned stake reports the animation it is showing, which turns from "PIN" into "PINNED" while
// the level waits; undo restores both alike, so they are one state.
const std::string& canonicalAnimation(const std::string& p_name) {
    static const std::string PIN = "PIN";
    return p_name == "PINNED" ? PIN : p_name;
}

// p_inCell: the entity holds its cell in its layer. Whether it does follows from the rest only as
// far as undo leaves it (the cross and the switches stay out of their cells until then).
void hashMeta(StateHasher& p_hasher, const Meta& p_meta, bool p_isHunter, bool p_inCell, const SpriteAnimation* p_animator) {
    p_hasher.number(p_meta.id);
    p_hasher.number(p_meta.layer);
    p_hasher.number((p_meta.active ? 1 : 0) | (p_meta.deathDiving ? 2 : 0) | (p_meta.erased ? 4 : 0) | (p_inCell ? 8 : 0) |
                     (p_meta.onFire ? 16 : 0));
    p_hasher.vec(p_meta.position);
    // The idle state clears the hunter's direction before anything reads it, so the way he came
    // into a cell does not make a different state.
    p_hasher.vec(p_isHunter ? Vec2::zero() : p_meta.direction);
    p_hasher.vec(p_meta.looking);
    p_hasher.number(p_meta.sinkLevel);
    p_hasher.number(p_meta.values.size());
    for (int i = 0; i < p_meta.values.size(); ++i) {
        const MetaSlot& l_slot = p_meta.values.slot(i);
        p_hasher.number(static_cast<int>(l_slot.key));
        p_hasher.number(static_cast<int>(l_slot.type));
        if (l_slot.type == MetaType::ANIMATION) {
            const SpriteAnimationData* l_clip =
                p_animator ? p_animator->GetAnimationData(static_cast<int>(l_slot.first)) : nullptr;
            p_hasher.text(canonicalAnimation(l_clip ? l_clip->name : std::string()));
            continue;
        }
        p_hasher.number(static_cast<int>(l_slot.first));
        p_hasher.number(static_cast<int>(l_slot.second));
    }
}

constexpr size_t MAX_AUDIT_REPORTS = 5;

} // namespace

std::string describeState(const Simulation& p_simulation) {
    std::string l_text = format("walk phases {0} {1}\n", p_simulation.playerWalkPhase(), p_simulation.enemyWalkPhase());
    const std::vector<Entity*>& l_entities = p_simulation.entities();
    for (size_t i = 0; i < l_entities.size(); ++i) {
        Entity& l_entity = *l_entities[i];
        const Meta l_meta = l_entity.getMeta();
        const bool l_inCell = l_meta.layer >= 0 && l_meta.layer <= MapController::ENEMY_MISSILE_LAYER &&
                              p_simulation.map().getEntity(l_meta.layer, l_meta.position) == &l_entity;
        // As in the hash: the idle state clears the hunter's direction before anything reads it.
        const Vec2 l_direction = &l_entity == p_simulation.hunter() ? Vec2::zero() : l_meta.direction;
        l_text += format("{0} {1}: id {2} layer {3} at {4} dir {5} looking {6} sink {7} active {8} diving {9} erased {10} in cell {11}",
                         static_cast<int>(i), l_entity.name(), l_meta.id, l_meta.layer, l_meta.position, l_direction, l_meta.looking,
                         l_meta.sinkLevel, l_meta.active, l_meta.deathDiving, l_meta.erased, l_inCell);
        if (l_meta.onFire) l_text += " on fire";
        for (int v = 0; v < l_meta.values.size(); ++v) {
            const MetaSlot& l_slot = l_meta.values.slot(v);
            l_text += format(" {0}={1}/{2}", std::string(META_KEY_NAMES[static_cast<size_t>(l_slot.key)]),
                             static_cast<int>(l_slot.first), static_cast<int>(l_slot.second));
        }
        l_text += '\n';
    }
    for (int l_layer = 0; l_layer <= MapController::ENEMY_MISSILE_LAYER; ++l_layer)
        for (const auto& [l_cell, l_holder] : p_simulation.cells(l_layer).entries())
            l_text += format("cell {0} {1},{2}: {3}\n", l_layer, l_cell.first, l_cell.second, l_holder->name());
    return l_text;
}

std::string stateDifference(const std::string& p_a, const std::string& p_b) {
    auto l_lines = [](const std::string& p_text) {
        std::vector<std::string> l_out;
        size_t l_start = 0;
        for (size_t l_end; (l_end = p_text.find('\n', l_start)) != std::string::npos; l_start = l_end + 1)
            l_out.push_back(p_text.substr(l_start, l_end - l_start));
        std::sort(l_out.begin(), l_out.end());
        return l_out;
    };
    std::vector<std::string> l_a = l_lines(p_a), l_b = l_lines(p_b), l_onlyA, l_onlyB;
    std::set_difference(l_a.begin(), l_a.end(), l_b.begin(), l_b.end(), std::back_inserter(l_onlyA));
    std::set_difference(l_b.begin(), l_b.end(), l_a.begin(), l_a.end(), std::back_inserter(l_onlyB));
    std::string l_text;
    for (const std::string& l_line : l_onlyA) l_text += "  undo:  " + l_line + '\n';
    for (const std::string& l_line : l_onlyB) l_text += "  fresh: " + l_line + '\n';
    return l_text.empty() ? "  (the same fields, another hash)\n" : l_text;
}

namespace {

bool crossCollected(const Simulation& p_simulation) {
    const PlayerData& l_record = p_simulation.record();
    size_t l_level = static_cast<size_t>(std::max(l_record.currentLevel, 0));
    return l_level < l_record.levelData.size() && l_record.levelData[l_level].crossCollected;
}

bool failedState(GameStateDefinition p_state) {
    return p_state == GameStateDefinition::DEATH || p_state == GameStateDefinition::DEATH_DIVE;
}

// What one move did to a settled level.
enum class Outcome {
    Refused,   // no turn: the level is as it was
    Settled,   // one turn (and whatever falls and reloads follow), ready for the next move
    Completed, // the level is won (or, when the cross is wanted, won without it)
    Failed,    // the hunter died
    // He walked into a monster: death comes before the undo point, so undo cannot restore the
    // state the move started from.
    FailedBeforeUndoPoint,
    Irregular, // anything else: stuck, or not exactly one undo point taken
};

double secondsSince(std::chrono::steady_clock::time_point p_start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - p_start).count();
}

// More moves than any level's way: no win from there.
constexpr int UNREACHABLE_MOVES = std::numeric_limits<int>::max() / 4;

// One recorded state in 16 bytes: the search may hold millions.
struct Node {
    std::uint64_t hash = 0;
    int parent = -1;
    // Moves from the start along the parents: the shortest way known to this state.
    std::uint16_t depth = 0;

    // At least this many more moves to win from here. Kept in a byte: a larger estimate is
    // stored as the byte's largest, which understates it, and an estimate may.
    int estimate() const { return m_estimate == NO_WAY ? UNREACHABLE_MOVES : m_estimate; }
    void setEstimate(int p_moves) {
        m_estimate = p_moves >= UNREACHABLE_MOVES ? NO_WAY : static_cast<std::uint8_t>(std::clamp(p_moves, 0, NO_WAY - 1));
    }
    int bound() const { return depth + estimate(); }
    char move() const { return static_cast<char>(m_moveAndMark & MOVE_BITS); }
    void setMove(char p_move) { m_moveAndMark = static_cast<std::uint8_t>((m_moveAndMark & ~MOVE_BITS) | (p_move & MOVE_BITS)); }
    bool expanded() const { return (m_moveAndMark & EXPANDED) != 0; }
    void markExpanded() { m_moveAndMark |= EXPANDED; }

private:
    static constexpr std::uint8_t NO_WAY = 255;
    static constexpr std::uint8_t MOVE_BITS = 0x7f;
    static constexpr std::uint8_t EXPANDED = 0x80;
    std::uint8_t m_estimate = 0;
    // The letter of the move from the parent (plain ASCII) and the expanded mark above it.
    std::uint8_t m_moveAndMark = 0;
};
static_assert(sizeof(Node) == 16);

// Hash to node, open addressing over node indices: the hash itself lives in the node, so a state
// costs the index four bytes a slot, at most twice over.
class StateIndex {
public:
    explicit StateIndex(const std::deque<Node>& p_nodes) : m_nodes(p_nodes) {}
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t bytes() const { return m_slots.capacity() * sizeof(std::uint32_t); }
    // The node of p_hash, or -1.
    int find(std::uint64_t p_hash) const {
        if (m_slots.empty()) return -1;
        for (size_t i = slotOf(p_hash);; i = (i + 1) & m_mask) {
            std::uint32_t l_slot = m_slots[i];
            if (l_slot == 0) return -1;
            if (m_nodes[l_slot - 1].hash == p_hash) return static_cast<int>(l_slot - 1);
        }
    }
    // Indexes node p_node (whose hash is not in yet) under its hash.
    void insert(int p_node) {
        if ((m_size + 1) * 2 > m_slots.size()) grow();
        place(static_cast<std::uint32_t>(p_node) + 1);
        ++m_size;
    }

private:
    size_t slotOf(std::uint64_t p_hash) const { return static_cast<size_t>(p_hash ^ (p_hash >> 32)) & m_mask; }
    void place(std::uint32_t p_slot) {
        size_t i = slotOf(m_nodes[p_slot - 1].hash);
        while (m_slots[i] != 0) i = (i + 1) & m_mask;
        m_slots[i] = p_slot;
    }
    void grow() {
        std::vector<std::uint32_t> l_old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(1024, l_old.size() * 2), 0);
        m_mask = m_slots.size() - 1;
        for (std::uint32_t l_slot : l_old)
            if (l_slot != 0) place(l_slot);
    }

    const std::deque<Node>& m_nodes;
    std::vector<std::uint32_t> m_slots;
    size_t m_mask = 0;
    size_t m_size = 0;
};

// Entity classes whose rules move the hunter only through his own moves, by at most one cell a
// move and upward only when he moves up, and end the level only at an exit; the swap statue,
// which trades places with him, is counted for by the estimate. A level made of these alone may
// be searched toward its exit; anything else (a rising guillotine blade lifts him, a boss's death
// wins the level) and the search falls back to trying everything in order of length.
bool movesHunterOnlyByHisMoves(const Entity& p_entity) {
    static const std::unordered_set<std::string> KNOWN = {
        "Entity",  "Player",      "TiledWall",   "Ladder",     "Ledge",      "NoStakeWall",    "WoodEntity",
        "Spikes",  "Water",       "FireTile",    "Quicksand",  "Exit",       "Bonus",          "Sign",
        "AcidTile", "Missile",    "ReflectorMC", "BulletBlock", "Walker",    "FastWalker",     "ReWalker",
        "AcidWalker", "Golem",    "Door",        "TrapDoor",   "TrapDoorSwitch", "Portcullis", "HolyWaterJar",
        "Crate",   "HolyWater",   "SpawnWalker", "Mummy",      "Flyer",     "Ghost",          "Skeleton",
    };
    return KNOWN.contains(p_entity.typeName());
}

// The fewest moves from each cell to a target, counted on the grid as if every cell were open but
// what nothing can take away: stone, and spikes (the hunter never lives in their cell). One move
// a column, one a row climbed, none for a drop, but one a row down from or onto a ladder and
// onto a ledge, where he holds on or stands. The hunter can do no better, so the count never overstates, and
// it drops by at most one a move.
class DistanceField {
public:
    static constexpr int UNREACHABLE = UNREACHABLE_MOVES;

    DistanceField() = default;
    // Per cell, row by row from y 0: what it holds for good.
    enum Ground : char { OPEN, BLOCKED, LADDER, LEDGE };

    DistanceField(int p_width, int p_height, const std::vector<Ground>& p_ground, const std::vector<Vec2>& p_targets)
        : m_width(p_width), m_rows(p_height + 1), m_moves(static_cast<size_t>(p_width * (p_height + 1)), UNREACHABLE) {
        std::deque<int> l_queue;
        for (Vec2 l_target : p_targets) {
            int l_cell = cell(l_target);
            if (l_cell < 0 || p_ground[static_cast<size_t>(l_cell)] == BLOCKED) continue;
            m_moves[static_cast<size_t>(l_cell)] = 0;
            l_queue.push_back(l_cell);
        }
        // Backwards from the targets: a cell beside or below reaches this one in a move, the cell
        // above drops into it for nothing unless one of the two is held on to.
        while (!l_queue.empty()) {
            int l_here = l_queue.front();
            l_queue.pop_front();
            int l_x = l_here % m_width;
            int l_y = l_here / m_width;
            auto l_reach = [&](int p_x, int p_y, int p_cost) {
                if (p_x < 0 || p_x >= m_width || p_y < 0 || p_y >= m_rows) return;
                size_t l_from = static_cast<size_t>(p_y * m_width + p_x);
                int l_moves = m_moves[static_cast<size_t>(l_here)] + p_cost;
                if (p_ground[l_from] == BLOCKED || l_moves >= m_moves[l_from]) return;
                m_moves[l_from] = l_moves;
                if (p_cost == 0) l_queue.push_front(static_cast<int>(l_from));
                else l_queue.push_back(static_cast<int>(l_from));
            };
            l_reach(l_x - 1, l_y, 1);
            l_reach(l_x + 1, l_y, 1);
            l_reach(l_x, l_y - 1, 1);
            Ground l_below = p_ground[static_cast<size_t>(l_here)];
            bool l_held = l_below == LADDER || l_below == LEDGE ||
                          (l_y + 1 < m_rows && p_ground[static_cast<size_t>(l_here + m_width)] == LADDER);
            l_reach(l_x, l_y + 1, l_held ? 1 : 0);
        }
    }
    // Outside the grid nothing is known: no moves.
    int at(Vec2 p_position) const {
        int l_cell = cell(p_position);
        return l_cell < 0 ? 0 : m_moves[static_cast<size_t>(l_cell)];
    }

private:
    int cell(Vec2 p_position) const {
        int l_x = static_cast<int>(std::lround(p_position.x));
        int l_y = static_cast<int>(std::lround(p_position.y));
        if (l_x < 0 || l_x >= m_width || l_y < 0 || l_y >= m_rows) return -1;
        return l_y * m_width + l_x;
    }

    int m_width = 0;
    int m_rows = 0;
    std::vector<int> m_moves;
};

// Terrain that nothing moves, turns or sinks; it can only be taken away.
bool isPlainTerrain(const Entity& p_entity) {
    static const std::unordered_set<std::string> TERRAIN = {"TiledWall", "Ladder", "Ledge", "NoStakeWall", "Spikes"};
    return TERRAIN.contains(p_entity.typeName());
}

// Resident memory of the process in bytes, or 0 where it cannot be read.
std::size_t residentBytes() {
#ifdef __linux__
    std::ifstream l_statm("/proc/self/statm");
    long l_pages = 0, l_resident = 0;
    if (l_statm >> l_pages >> l_resident) return static_cast<std::size_t>(l_resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
    return 0;
}

// What the workers share: every state found, the index from hash to state, the states still to
// expand by their bound, and the best win. One lock guards it all; the workers hold it only to
// read or add a few nodes, while the turns they play run without it.
class Frontier {
public:
    Frontier(const SolveOptions& p_options, int p_workers) : m_options(p_options), m_workers(p_workers) {}

    std::mutex mutex;
    std::condition_variable changed;
    // A deque grows without moving what it holds, so it never needs twice the room.
    std::deque<Node> nodes;
    StateIndex index{nodes};
    // States not yet expanded, by their bound (moves so far plus the estimate); stale entries
    // are skipped when taken.
    std::vector<std::vector<int>> open;
    // No script shorter than this is left to find.
    int bound = 0;
    // The shortest win found and confirmed so far, or -1.
    int bestLength = -1;
    std::string bestScript;
    // Workers expanding states now: until they are done the bound cannot grow.
    int busy = 0;
    // Workers that have loaded the level and joined.
    int ready = 0;
    bool done = false;
    bool rooted = false;
    // The most resident memory seen.
    std::size_t peakBytes = 0;
    SolveResult shared;

    // Under the lock: up to p_batch states to expand next, all at the current bound, or none
    // when the search is over. Neighbours in the walk order go to the same worker, which then has
    // the least to undo and replay between them.
    std::vector<int> take(std::unique_lock<std::mutex>& p_lock, std::chrono::steady_clock::time_point p_start) {
        std::vector<int> l_taken;
        while (!done) {
            if (bestLength >= 0 && bestLength <= bound) break;
            if (limitReached()) {
                shared.limitHit = true;
                break;
            }
            if (static_cast<size_t>(bound) < open.size() && !open[static_cast<size_t>(bound)].empty()) {
                std::vector<int>& l_bucket = open[static_cast<size_t>(bound)];
                if (bound > m_reportedBound) {
                    m_reportedBound = bound;
                    sortForTheWalk(l_bucket);
                    if (m_options.progress) m_options.progress({bound, static_cast<long>(index.size()), secondsSince(p_start)});
                }
                // One worker takes the deepest first, always; several take a few neighbours at a time.
                const size_t l_batch = m_workers == 1 ? 1 : std::clamp<size_t>(l_bucket.size() / static_cast<size_t>(m_workers * 4), 1, 16);
                while (!l_bucket.empty() && l_taken.size() < l_batch) {
                    int l_next = l_bucket.back();
                    l_bucket.pop_back();
                    Node& l_node = nodes[static_cast<size_t>(l_next)];
                    if (l_node.expanded() || l_node.bound() != bound) continue;
                    l_node.markExpanded();
                    l_taken.push_back(l_next);
                }
                if (l_taken.empty()) continue;
                ++busy;
                return l_taken;
            }
            if (busy > 0) {
                changed.wait(p_lock);
                continue;
            }
            // Nothing is left at this bound and nobody can add to it.
            ++bound;
            if (static_cast<size_t>(bound) >= open.size()) break;
        }
        finish();
        return l_taken;
    }

    void finish() {
        done = true;
        changed.notify_all();
    }

    void enqueue(int p_node) {
        const Node& l_node = nodes[static_cast<size_t>(p_node)];
        size_t l_bound = static_cast<size_t>(l_node.bound());
        if (open.size() <= l_bound) open.resize(l_bound + 1);
        open[l_bound].push_back(p_node);
        // A worker may be waiting for work at this bound.
        if (static_cast<int>(l_bound) == bound) changed.notify_one();
    }

    // Under the lock: a state reached from p_parent by p_move. Answers the node when it is new.
    int record(int p_parent, char p_move, std::uint64_t p_hash, int p_estimate) {
        const int l_depth = nodes[static_cast<size_t>(p_parent)].depth + 1;
        const int l_known = index.find(p_hash);
        if (l_known < 0) {
            // Workers between two looks at the limit record no more than it allows.
            if (static_cast<long>(index.size()) >= m_options.maxStates || l_depth > MAX_DEPTH) return -1;
            Node l_child;
            l_child.hash = p_hash;
            l_child.parent = p_parent;
            l_child.depth = static_cast<std::uint16_t>(l_depth);
            l_child.setMove(p_move);
            l_child.setEstimate(p_estimate);
            const int l_index = static_cast<int>(nodes.size());
            nodes.push_back(l_child);
            index.insert(l_index);
            // From a state the exit cannot be reached from, no move is worth trying.
            if (l_child.estimate() < DistanceField::UNREACHABLE) enqueue(l_index);
            if (index.size() % MEMORY_CHECK_STATES == 0) checkMemory();
            return l_index;
        }
        // A shorter way to a state not yet expanded (the estimate lets a long way come first).
        Node& l_node = nodes[static_cast<size_t>(l_known)];
        if (l_node.expanded() || l_depth >= l_node.depth || l_node.estimate() >= DistanceField::UNREACHABLE) return -1;
        l_node.parent = p_parent;
        l_node.depth = static_cast<std::uint16_t>(l_depth);
        l_node.setMove(p_move);
        enqueue(l_known);
        return -1;
    }

    std::string pathTo(int p_node) const {
        std::string l_path;
        for (int n = p_node; n > 0; n = nodes[static_cast<size_t>(n)].parent) l_path += nodes[static_cast<size_t>(n)].move();
        return {l_path.rbegin(), l_path.rend()};
    }

    // The moves from p_from down to its descendant p_to.
    std::string movesBetween(int p_from, int p_to) const {
        std::string l_moves;
        for (int n = p_to; n != p_from; n = nodes[static_cast<size_t>(n)].parent) l_moves += nodes[static_cast<size_t>(n)].move();
        return {l_moves.rbegin(), l_moves.rend()};
    }

    int commonAncestor(int p_a, int p_b) const {
        auto l_depth = [this](int n) { return static_cast<int>(nodes[static_cast<size_t>(n)].depth); };
        auto l_parent = [this](int n) { return nodes[static_cast<size_t>(n)].parent; };
        while (l_depth(p_a) > l_depth(p_b)) p_a = l_parent(p_a);
        while (l_depth(p_b) > l_depth(p_a)) p_b = l_parent(p_b);
        while (p_a != p_b) {
            p_a = l_parent(p_a);
            p_b = l_parent(p_b);
        }
        return p_a;
    }

    bool limitReached() {
        if (m_options.maxSeconds > 0.0 && secondsSince(m_start) > m_options.maxSeconds) shared.timeHit = true;
        return static_cast<long>(index.size()) >= m_options.maxStates || shared.memoryHit || shared.timeHit ||
               (m_options.cancel && m_options.cancel->load());
    }

    // Bytes the search's own tables hold for each state, counted from their sizes.
    double bytesPerState() const {
        if (index.empty()) return 0.0;
        double l_bytes = static_cast<double>(nodes.size() * sizeof(Node) + index.bytes());
        for (const std::vector<int>& l_bucket : open) l_bytes += static_cast<double>(l_bucket.capacity() * sizeof(int));
        return l_bytes / static_cast<double>(index.size());
    }

private:
    static constexpr size_t MEMORY_CHECK_STATES = 4096;
    // A node's depth is kept in 16 bits.
    static constexpr int MAX_DEPTH = std::numeric_limits<std::uint16_t>::max();

    void checkMemory() {
        std::size_t l_resident = residentBytes();
        peakBytes = std::max(peakBytes, l_resident);
        if (m_options.maxMemoryMB <= 0) return;
        if (l_resident == 0) l_resident = static_cast<std::size_t>(bytesPerState() * static_cast<double>(index.size()));
        if (l_resident >= static_cast<std::size_t>(m_options.maxMemoryMB) * 1024 * 1024) shared.memoryHit = true;
    }

    // States waiting at a new bound were found all over the tree. Taken in the order of their
    // moves (the back of the list first), each next one shares the longest start with the last,
    // and the level has the least to undo and replay between them.
    void sortForTheWalk(std::vector<int>& p_bucket) const {
        std::vector<std::pair<std::string, int>> l_keyed;
        l_keyed.reserve(p_bucket.size());
        for (int l_node : p_bucket) l_keyed.emplace_back(pathTo(l_node), l_node);
        std::sort(l_keyed.begin(), l_keyed.end(), [](const auto& p_a, const auto& p_b) { return p_a.first > p_b.first; });
        for (size_t i = 0; i < l_keyed.size(); ++i) p_bucket[i] = l_keyed[i].second;
    }

    const SolveOptions& m_options;
    int m_workers;
    int m_reportedBound = -1;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// One worker: its own level, run by the game in search mode, walked about the shared tree by
// undoing and replaying moves.
class Search {
public:
    Search(const std::string& p_levelText, const SolveOptions& p_options, Frontier& p_frontier)
        : m_levelText(p_levelText), m_options(p_options), m_frontier(p_frontier),
          m_sim(p_options.contentDir.empty() ? contentFolder() : p_options.contentDir) {
        m_sim.setSearchMode(true);
    }

    // Loads the level, roots the tree when it is the first, and expands states until the search
    // is over. Its counters go into p_result.
    void run(std::chrono::steady_clock::time_point p_start);
    // run() in pieces: begin loads and roots (false when there is nothing to search), each
    // expandBatch expands the next few states (false once the search is over), end counts up.
    bool begin();
    bool expandBatch(std::chrono::steady_clock::time_point p_start);
    void end() { m_result.framesRun += m_sim.framesRun() + m_waitFrames; }
    const SolveResult& result() const { return m_result; }

private:
    bool reload();
    Outcome tryMove(char p_move, std::uint64_t p_nodeHash, std::uint64_t* p_hash);
    void backTo(const Node& p_node, int p_index, Outcome p_outcome);
    bool goTo(int p_target);
    bool replay(const std::string& p_moves, std::uint64_t p_hash);
    void rebuild(int p_target);
    void leaveEndState();
    void undo();
    void present(char p_move);
    int stepsPerFrame() const { return std::clamp(m_options.stepsPerFrame, 1, SolveOptions::MAX_STEPS_PER_FRAME); }
    bool stakeInFlight() const;
    bool settleOrEnd();
    std::uint64_t hash() { return stateHash(m_sim, m_options.cross, m_builtEntities, m_terrain); }
    // Undo points taken since the search's start.
    int undoDepth() const { return m_sim.undoPoints() - m_baseUndo; }
    void expand(int p_node);
    void planEstimates();
    int estimate() const;
    bool verify(const std::string& p_script);
    void audit(int p_node, const char* p_how, bool p_missed = false);
    Node node(int p_index) {
        std::lock_guard l_lock(m_frontier.mutex);
        return m_frontier.nodes[static_cast<size_t>(p_index)];
    }
    std::string pathTo(int p_node) {
        std::lock_guard l_lock(m_frontier.mutex);
        return m_frontier.pathTo(p_node);
    }

    const std::string& m_levelText;
    const SolveOptions& m_options;
    Frontier& m_frontier;
    Simulation m_sim;
    SolveResult m_result;
    // The estimate counts the moves to the exit (by way of the cross, while it is wanted).
    bool m_guided = false;
    DistanceField m_toExit;
    DistanceField m_toCross;
    int m_crossToExit = 0;
    // By index among the entities: a rebuilt level has entities of its own.
    std::vector<size_t> m_statues;
    // The node the level stands at, or -1 when that is not known and it must be rebuilt.
    int m_current = -1;
    // Undo points the start moves left: the search's start is at this depth of the level's undo.
    int m_baseUndo = 0;
    // Entities the level was built with; the rest were made during play.
    std::size_t m_builtEntities = 0;
    // By index: built terrain that never moves or turns.
    std::vector<bool> m_terrain;
    // Frames run past the simulation's own frame counter.
    long m_waitFrames = 0;
};

bool Search::reload() {
    ++m_result.rebuilds;
    m_result.framesRun += m_sim.framesRun();
    std::string l_error;
    m_current = -1;
    if (!m_sim.load(m_levelText, "solve", &l_error)) {
        m_result.error = l_error.empty() ? "the level cannot be decoded" : l_error;
        return false;
    }
    if (!settleOrEnd() || m_sim.state() != GameStateDefinition::IDLE) {
        m_result.error = "the hunter never becomes ready for input";
        return false;
    }
    m_builtEntities = m_sim.entities().size();
    if (!m_options.startMoves.empty()) {
        // Played as the player played them, one logic step a frame.
        m_sim.runScriptUntilReady(m_options.startMoves);
        if (m_sim.completed() || m_sim.failed() || !m_sim.settled()) {
            m_result.error = "the start moves do not leave the hunter alive and ready in the level";
            return false;
        }
    }
    m_baseUndo = m_sim.undoPoints();
    // The search's undo brings back the very state it left, so that what it finds plays on alike
    // from the start; the start moves undid as the player's game does.
    m_sim.map().setExactUndo(true);
    m_terrain.assign(m_builtEntities, false);
    // The map keeps the changes to fixed terrain, which the hash reads instead of the tiles.
    for (size_t i = 0; i < m_builtEntities; ++i) {
        const Entity* l_entity = m_sim.entities()[i];
        m_terrain[i] = isPlainTerrain(*l_entity) && l_entity->isFixedTerrain();
    }
    m_current = 0;
    return true;
}

// Runs frames until the level waits for input or has been won or lost. The level-end callbacks
// come a second or two later; the states that lead to them are enough.
bool Search::settleOrEnd() {
    const int l_steps = stepsPerFrame();
    for (int l_waited = 0; l_waited < Simulation::SETTLE_CAP; l_waited += l_steps) {
        // A level end still to come is waited for: the win belongs to the move that caused it.
        if (m_sim.settled() && !m_sim.levelEndPending()) return true;
        GameStateDefinition l_state = m_sim.state();
        if (l_state == GameStateDefinition::FINISH || failedState(l_state)) return true;
        if (l_steps == 1) {
            m_sim.frame();
        } else {
            // No input is held now, so the steps a long frame runs past the point of rest are
            // idle ones.
            m_sim.engine().frame(Simulation::FRAME_SECONDS * l_steps);
            ++m_waitFrames;
        }
    }
    return false;
}

// A move is shown to the level for one frame. With long frames that frame runs as many steps as
// a wait frame: a turn takes at least seven, so the idle state reads the move once and never
// sees it again after the turn. Multiples of the step keep the logic clock exact.
void Search::present(char p_move) {
    const int l_steps = stepsPerFrame();
    if (l_steps == 1) {
        m_sim.press(p_move);
        return;
    }
    InputState& l_input = m_sim.engine().input();
    switch (p_move) {
    case 'L': l_input.heldDirectionBits = SwipeDirection::LEFT; break;
    case 'R': l_input.heldDirectionBits = SwipeDirection::RIGHT; break;
    case 'U': l_input.heldDirectionBits = SwipeDirection::UP; break;
    case 'D': l_input.heldDirectionBits = SwipeDirection::DOWN; break;
    case 'T': l_input.tapPressed = true; break;
    default: return;
    }
    m_sim.engine().frame(Simulation::FRAME_SECONDS * l_steps);
    ++m_waitFrames;
    l_input.heldDirectionBits = 0;
    l_input.tapPressed = false;
}

// Back from a won or lost level to the idle state, so an undo can restore the level under it.
// Undo does not restore the hunter's reloading flag: a hunter killed in the turn he threw would
// spend his next move reloading, where a state at rest never has him reloading.
void Search::leaveEndState() {
    if (Player* l_hunter = m_sim.hunter()) {
        if (!l_hunter->active) l_hunter->revive();
        l_hunter->reloading = false;
    }
    if (m_sim.state() != GameStateDefinition::IDLE) m_sim.controller().stateController().setState(GameStateDefinition::IDLE);
}

// The map's own restore; the game controller's undo adds only an input block, a sound and the
// service counters, none of which a state holds. In search mode it leaves no ghosts.
void Search::undo() { m_sim.map().undo(); }

Outcome Search::tryMove(char p_move, std::uint64_t p_nodeHash, std::uint64_t* p_hash) {
    ++m_result.movesRun;
    int l_before = m_sim.undoPoints();
    present(p_move);
    bool l_rested = settleOrEnd();
    GameStateDefinition l_state = m_sim.state();
    int l_taken = m_sim.undoPoints() - l_before;
    if (!l_rested) return Outcome::Irregular;
    if (l_state == GameStateDefinition::FINISH) return l_taken == 1 ? Outcome::Completed : Outcome::Irregular;
    if (failedState(l_state))
        return l_taken == 1 ? Outcome::Failed : l_taken == 0 ? Outcome::FailedBeforeUndoPoint : Outcome::Irregular;
    *p_hash = hash();
    if (l_taken == 0 && *p_hash == p_nodeHash) return Outcome::Refused;
    return l_taken == 1 ? Outcome::Settled : Outcome::Irregular;
}

// After a move tried at p_node: put the level back as it stood there.
void Search::backTo(const Node& p_node, int p_index, Outcome p_outcome) {
    if (p_outcome == Outcome::Refused) return;
    leaveEndState();
    if (p_outcome == Outcome::Irregular || p_outcome == Outcome::FailedBeforeUndoPoint) {
        // The newest undo point is not this state's: climb to the parent's and replay the last
        // move from there, or start over at the start.
        if (p_node.depth == 0 || undoDepth() < p_node.depth) {
            m_current = -1;
            return;
        }
        while (undoDepth() > p_node.depth) undo();
        undo();
        m_current = p_node.parent;
        return;
    }
    undo();
    m_current = hash() == p_node.hash ? p_index : -1;
    // Its hash already tells it did not come back; the audit tells how.
    if (m_current < 0 && m_options.audit) audit(p_index, "undone to", true);
}

// Plays p_moves from where the level stands; false when one of them did not turn out as it did
// when it was found, or the level does not end up in the state hashed p_hash.
bool Search::replay(const std::string& p_moves, std::uint64_t p_hash) {
    for (char l_move : p_moves) {
        ++m_result.movesRun;
        int l_before = m_sim.undoPoints();
        present(l_move);
        if (!settleOrEnd() || !m_sim.settled() || m_sim.undoPoints() != l_before + 1) return false;
    }
    return hash() == p_hash;
}

void Search::rebuild(int p_target) {
    std::string l_moves;
    std::uint64_t l_hash = 0;
    {
        std::lock_guard l_lock(m_frontier.mutex);
        l_moves = m_frontier.pathTo(p_target);
        l_hash = m_frontier.nodes[static_cast<size_t>(p_target)].hash;
    }
    if (!reload() || !replay(l_moves, l_hash)) m_current = -1;
    else m_current = p_target;
}

// Brings the level to p_target: undo up to the nearest common ancestor, replay down from there.
bool Search::goTo(int p_target) {
    if (m_current == p_target) return true;
    if (m_current >= 0) {
        int l_ancestorDepth = 0;
        std::uint64_t l_ancestorHash = 0, l_targetHash = 0;
        std::string l_moves;
        {
            std::lock_guard l_lock(m_frontier.mutex);
            int l_ancestor = m_frontier.commonAncestor(m_current, p_target);
            const Node& l_node = m_frontier.nodes[static_cast<size_t>(l_ancestor)];
            l_ancestorDepth = l_node.depth;
            l_ancestorHash = l_node.hash;
            l_targetHash = m_frontier.nodes[static_cast<size_t>(p_target)].hash;
            l_moves = m_frontier.movesBetween(l_ancestor, p_target);
        }
        while (undoDepth() > l_ancestorDepth) undo();
        if (hash() == l_ancestorHash && replay(l_moves, l_targetHash)) {
            m_current = p_target;
            return true;
        }
    }
    rebuild(p_target);
    if (m_current == p_target) return true;
    ++m_result.lostStates;
    Log::warning(format("solve: the moves {0} do not lead to the same state twice", pathTo(p_target)));
    return false;
}

bool Search::stakeInFlight() const {
    return std::any_of(m_sim.entities().begin(), m_sim.entities().end(), [](const Entity* p_entity) {
        return p_entity->missile && p_entity->active && p_entity->team == Entity::PLAYER;
    });
}

void Search::expand(int p_index) {
    const Node l_node = node(p_index);
    const int l_length = l_node.depth + 1;
    for (char l_move : m_options.moves) {
        if (m_current != p_index && !goTo(p_index)) return;
        if (l_move == 'T' && m_options.oneStakeInFlight && stakeInFlight()) continue;
        std::uint64_t l_hash = 0;
        Outcome l_outcome = tryMove(l_move, l_node.hash, &l_hash);
        if (l_outcome == Outcome::Completed && (!m_options.cross || crossCollected(m_sim))) {
            bool l_shorter = false;
            {
                std::lock_guard l_lock(m_frontier.mutex);
                l_shorter = m_frontier.bestLength < 0 || l_length < m_frontier.bestLength;
            }
            std::string l_script = l_shorter ? pathTo(p_index) + l_move : std::string();
            if (l_shorter && verify(l_script)) {
                std::lock_guard l_lock(m_frontier.mutex);
                if (m_frontier.bestLength < 0 || l_length < m_frontier.bestLength) {
                    m_frontier.bestScript = l_script;
                    m_frontier.bestLength = l_length;
                }
            } else if (l_shorter) {
                ++m_result.unconfirmedWins;
                Log::warning(format("solve: {0} wins in the search but not when played from the start", l_script));
            }
        }
        if (l_outcome == Outcome::Settled) {
            int l_estimate = estimate();
            int l_new = -1;
            {
                std::lock_guard l_lock(m_frontier.mutex);
                l_new = m_frontier.record(p_index, l_move, l_hash, l_estimate);
            }
            if (m_options.audit && l_new >= 0) audit(l_new, "reached by undo");
        }
        if (l_outcome == Outcome::Irregular) ++m_result.irregularMoves;
        backTo(l_node, p_index, l_outcome);
        {
            // Nothing can be shorter than the bound being searched.
            std::lock_guard l_lock(m_frontier.mutex);
            if (m_frontier.bestLength == m_frontier.bound || m_frontier.limitReached() || m_frontier.done) return;
        }
    }
    ++m_result.expanded;
}

// The level stands at p_node, reached by undo and replay: its moves played on the level loaded
// afresh must bring back the same state, field by field.
void Search::audit(int p_node, const char* p_how, bool p_missed) {
    const std::string l_before = describeState(m_sim);
    rebuild(p_node);
    if (!p_missed && m_current == p_node) return;
    ++m_result.auditMisses;
    if (m_result.auditReports.size() < MAX_AUDIT_REPORTS)
        m_result.auditReports.push_back(format("{0} {1} differs from the same moves played afresh:\n{2}", pathTo(p_node),
                                               std::string(p_how), stateDifference(l_before, describeState(m_sim))));
}

// Plays the script on a freshly loaded level with everything shown, one logic step per frame, as
// the simulator does.
bool Search::verify(const std::string& p_script) {
    Simulation l_fresh(m_options.contentDir.empty() ? contentFolder() : m_options.contentDir);
    if (!l_fresh.load(m_levelText, "solve")) return false;
    if (!m_options.startMoves.empty()) l_fresh.runScriptUntilReady(m_options.startMoves);
    l_fresh.runScript(p_script);
    m_result.framesRun += l_fresh.framesRun();
    return l_fresh.completed() && (!m_options.cross || crossCollected(l_fresh));
}

// Best first by the bound, deepest first among equals (which also keeps the next state to
// expand close to the last one in the tree). With an estimate that never overstates and drops by
// at most one a move, a state is expanded only by its shortest way, and the first win whose
// length equals the bound is a shortest one. Workers expand states of the same bound side by
// side; the bound grows only once none is left and every worker is done with its own.
void Search::run(std::chrono::steady_clock::time_point p_start) {
    if (begin())
        while (expandBatch(p_start)) {}
    end();
}

bool Search::begin() {
    m_result.rebuilds = -1; // the first load is no rebuild
    bool l_loaded = reload();
    if (l_loaded) planEstimates();
    std::lock_guard l_lock(m_frontier.mutex);
    if (!m_frontier.rooted) {
        m_frontier.rooted = true;
        SolveResult& l_shared = m_frontier.shared;
        l_shared.loaded = l_loaded;
        l_shared.error = m_result.error;
        l_shared.guided = m_guided;
        if (l_loaded)
            l_shared.hasCross = std::any_of(m_sim.entities().begin(), m_sim.entities().end(),
                                            [](Entity* p_entity) { return dynamic_cast<Bonus*>(p_entity) != nullptr; });
        if (!l_loaded || (m_options.cross && !l_shared.hasCross)) {
            m_frontier.finish();
        } else {
            Node l_root;
            l_root.hash = hash();
            l_root.setEstimate(estimate());
            m_frontier.nodes.push_back(l_root);
            m_frontier.index.insert(0);
            if (l_root.estimate() < DistanceField::UNREACHABLE) m_frontier.enqueue(0);
            else l_shared.walledOff = true;
        }
        m_frontier.changed.notify_all();
    } else if (l_loaded && m_frontier.nodes.empty() == false && hash() != m_frontier.nodes[0].hash) {
        // A level that does not load alike twice cannot be shared out.
        Log::warning("solve: the level does not start alike in every worker; this one sits out");
        l_loaded = false;
    }
    return l_loaded;
}

bool Search::expandBatch(std::chrono::steady_clock::time_point p_start) {
    std::unique_lock l_lock(m_frontier.mutex);
    std::vector<int> l_batch = m_frontier.take(l_lock, p_start);
    if (l_batch.empty()) return false;
    l_lock.unlock();
    for (int l_next : l_batch) expand(l_next);
    l_lock.lock();
    --m_frontier.busy;
    m_frontier.changed.notify_all();
    return true;
}

void Search::planEstimates() {
    const std::vector<Entity*>& l_entities = m_sim.entities();
    m_guided = m_options.towardExit && std::all_of(l_entities.begin(), l_entities.end(), [](const Entity* p_entity) {
                   return movesHunterOnlyByHisMoves(*p_entity);
               });
    // An acid walker eats the tile it dies on: then no tile is for ever.
    bool l_acid = std::any_of(l_entities.begin(), l_entities.end(),
                              [](const Entity* p_entity) { return p_entity->typeName() == "AcidWalker"; });
    const MapController& l_map = m_sim.map();
    const int l_width = l_map.width();
    const int l_height = l_map.height();
    std::vector<DistanceField::Ground> l_ground(static_cast<size_t>(l_width * (l_height + 1)), DistanceField::OPEN);
    std::vector<Vec2> l_exitCells;
    Vec2 l_cross;
    for (size_t i = 0; i < l_entities.size(); ++i) {
        const Entity* l_entity = l_entities[i];
        if (dynamic_cast<const Exit*>(l_entity)) {
            l_exitCells.push_back(l_entity->position);
            l_exitCells.push_back(l_entity->position + Vec2::right());
        }
        if (dynamic_cast<const Bonus*>(l_entity)) l_cross = l_entity->position;
        if (auto l_crate = dynamic_cast<const Crate*>(l_entity); l_crate && l_crate->m_isSwapStatue) m_statues.push_back(i);
        int l_x = static_cast<int>(std::lround(l_entity->position.x));
        int l_y = static_cast<int>(std::lround(l_entity->position.y));
        if (l_acid || !l_entity->active || l_x < 0 || l_x >= l_width || l_y < 0 || l_y > l_height) continue;
        const std::string& l_type = l_entity->typeName();
        DistanceField::Ground& l_cell = l_ground[static_cast<size_t>(l_y * l_width + l_x)];
        if (l_type == "TiledWall" || l_type == "NoStakeWall" || l_type == "Spikes") l_cell = DistanceField::BLOCKED;
        else if (l_type == "Ladder" && l_cell == DistanceField::OPEN) l_cell = DistanceField::LADDER;
        else if (l_type == "Ledge" && l_cell == DistanceField::OPEN) l_cell = DistanceField::LEDGE;
    }
    if (l_exitCells.empty()) m_guided = false;
    if (!m_guided) return;
    m_toExit = DistanceField(l_width, l_height, l_ground, l_exitCells);
    if (m_options.cross) {
        m_toCross = DistanceField(l_width, l_height, l_ground, {l_cross});
        m_crossToExit = m_toExit.at(l_cross);
    }
}

// The fewest moves that could still win from here (by way of the cross while it is wanted), or
// DistanceField::UNREACHABLE. A swap statue puts the hunter where it stands within a move (a push
// that moves it costs a move too), so from a statue's cell the count is one more.
int Search::estimate() const {
    if (!m_guided) return 0;
    Vec2 l_hunter = m_sim.hunter()->position;
    auto l_fewest = [&](const DistanceField& p_field) {
        int l_best = p_field.at(l_hunter);
        for (size_t l_statue : m_statues) l_best = std::min(l_best, 1 + p_field.at(m_sim.entities()[l_statue]->position));
        return l_best;
    };
    if (!m_options.cross || crossCollected(m_sim)) return l_fewest(m_toExit);
    int l_toCross = l_fewest(m_toCross);
    // Where the statues will stand once the cross is taken is not known: one move, at the least.
    int l_onward = m_statues.empty() ? m_crossToExit : std::min(m_crossToExit, 1);
    if (l_toCross >= DistanceField::UNREACHABLE || l_onward >= DistanceField::UNREACHABLE) return DistanceField::UNREACHABLE;
    return l_toCross + l_onward;
}

void addCounters(SolveResult& p_total, const SolveResult& p_worker) {
    p_total.expanded += p_worker.expanded;
    p_total.movesRun += p_worker.movesRun;
    p_total.framesRun += p_worker.framesRun;
    p_total.rebuilds += p_worker.rebuilds;
    p_total.irregularMoves += p_worker.irregularMoves;
    p_total.lostStates += p_worker.lostStates;
    p_total.unconfirmedWins += p_worker.unconfirmedWins;
    p_total.auditMisses += p_worker.auditMisses;
    for (const std::string& l_report : p_worker.auditReports)
        if (p_total.auditReports.size() < MAX_AUDIT_REPORTS) p_total.auditReports.push_back(l_report);
}

} // namespace

std::uint64_t stateHash(Simulation& p_simulation, bool p_withCross, std::size_t p_builtEntities,
                        const std::vector<bool>& p_terrain) {
    StateHasher l_hasher;
    l_hasher.number(p_simulation.playerWalkPhase());
    l_hasher.number(p_simulation.enemyWalkPhase());
    if (p_withCross) l_hasher.number(crossCollected(p_simulation) ? 1 : 0);
    const Entity* l_hunter = p_simulation.hunter();
    const std::vector<Entity*>& l_entities = p_simulation.entities();
    for (size_t i = 0; i < l_entities.size(); ++i) {
        // Terrain is most of a level, and what play has not changed is as it was built.
        if (i < p_terrain.size() && p_terrain[i]) continue;
        Entity* l_entity = l_entities[i];
        Meta l_meta = l_entity->getMeta();
        bool l_madeInPlay = i >= p_builtEntities;
        // Only undo makes an entity active again, so a spent missile or anything made during play
        // that is gone (a fallen walker, a splashed drop) can no longer change how the level
        // plays, unless it stays behind in the physics layer (a stake pinned as a peg). Leaving
        // such remains out keeps every throw from making a new state for ever.
        if (!l_meta.active && (l_madeInPlay || l_entity->missile) && l_meta.layer != MapController::PHYSICS_LAYER) continue;
        // Entities made in play are told apart by their order among the others only.
        l_hasher.number(l_madeInPlay ? -1 : static_cast<int>(i));
        const bool l_inCell = l_meta.layer >= 0 && l_meta.layer <= MapController::ENEMY_MISSILE_LAYER &&
                              p_simulation.map().getEntity(l_meta.layer, l_meta.position) == l_entity;
        hashMeta(l_hasher, l_meta, l_entity == l_hunter, l_inCell, l_entity->animator());
    }
    // The terrain not as it was built, whatever play and undo did to it on the way.
    std::vector<std::uint64_t> l_terrainChanges;
    for (const MapController::ChangedTerrain& l_changed : p_simulation.map().changedTerrain()) {
        if (l_changed.index >= p_terrain.size() || !p_terrain[l_changed.index]) continue;
        const Entity& l_entity = *l_entities[l_changed.index];
        const std::uint32_t l_flags = (l_entity.active ? 1u : 0u) | (l_entity.erased ? 2u : 0u);
        if (l_flags != l_changed.unchangedFlags) l_terrainChanges.push_back(std::uint64_t{l_changed.index} << 2 | l_flags);
    }
    std::sort(l_terrainChanges.begin(), l_terrainChanges.end());
    for (std::uint64_t l_change : l_terrainChanges) l_hasher.word(l_change);
    return l_hasher.finish();
}

namespace {

long defaultMaxMemoryMB() {
#ifdef __linux__
    long l_pages = sysconf(_SC_PHYS_PAGES);
    long l_pageSize = sysconf(_SC_PAGESIZE);
    if (l_pages > 0 && l_pageSize > 0) return static_cast<long>(static_cast<double>(l_pages) * static_cast<double>(l_pageSize) / 4.0 / (1024.0 * 1024.0));
#endif
    return 4096;
}

int defaultThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

SolveResult finalResult(Frontier& p_frontier, const std::vector<SolveResult>& p_workers, const SolveOptions& p_options,
                        double p_seconds) {
    SolveResult l_result = p_frontier.shared;
    for (const SolveResult& l_worker : p_workers) addCounters(l_result, l_worker);
    l_result.found = p_frontier.bestLength >= 0;
    l_result.script = p_frontier.bestScript;
    l_result.explored = static_cast<long>(p_frontier.index.size());
    l_result.bytesPerState = p_frontier.bytesPerState();
    p_frontier.peakBytes = std::max(p_frontier.peakBytes, residentBytes());
    l_result.peakMemoryMB = static_cast<long>(p_frontier.peakBytes / (1024 * 1024));
    l_result.threads = p_options.threads;
    l_result.maxMemoryMB = p_options.maxMemoryMB;
    l_result.seconds = p_seconds;
    return l_result;
}

} // namespace

SolveResult solve(const std::string& p_levelText, const SolveOptions& p_options) {
    const auto l_start = std::chrono::steady_clock::now();
    SolveOptions l_options = p_options;
    if (l_options.threads <= 0) l_options.threads = defaultThreads();
    if (l_options.maxMemoryMB <= 0) l_options.maxMemoryMB = defaultMaxMemoryMB();
    Frontier l_frontier(l_options, l_options.threads);
    std::vector<SolveResult> l_workers(static_cast<size_t>(l_options.threads));
    {
        std::vector<std::thread> l_pool;
        for (size_t i = 0; i < l_workers.size(); ++i)
            l_pool.emplace_back([&, i] {
                // Each worker's level is made, played and taken down on its own thread, where its
                // log capture lives.
                Search l_search(p_levelText, l_options, l_frontier);
                l_search.run(l_start);
                l_workers[i] = l_search.result();
            });
        for (std::thread& l_worker : l_pool) l_worker.join();
    }
    return finalResult(l_frontier, l_workers, l_options, secondsSince(l_start));
}

struct SolveInSlices::Run {
    Run(std::string p_levelText, SolveOptions p_options)
        : levelText(std::move(p_levelText)), options(std::move(p_options)), frontier(options, 1) {}
    // Referred to by the frontier and the search: they come first.
    std::string levelText;
    SolveOptions options;
    Frontier frontier;
    // Made by the first slice: its game is one of the pieces a slice cannot cut.
    std::unique_ptr<Search> search;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool begun = false;
    bool over = false;
    double seconds = 0.0;
    // The time limit, counted over the slices.
    double maxSeconds = 0.0;
};

SolveInSlices::SolveInSlices(std::string p_levelText, SolveOptions p_options) {
    p_options.threads = 1;
    if (p_options.maxMemoryMB <= 0) p_options.maxMemoryMB = defaultMaxMemoryMB();
    const double l_maxSeconds = p_options.maxSeconds;
    // The frontier would count the time between slices too.
    p_options.maxSeconds = 0.0;
    m_run = std::make_unique<Run>(std::move(p_levelText), std::move(p_options));
    m_run->maxSeconds = l_maxSeconds;
}

SolveInSlices::~SolveInSlices() = default;

bool SolveInSlices::step(double p_seconds) {
    Run& l_run = *m_run;
    if (l_run.over) return true;
    const auto l_sliceStart = std::chrono::steady_clock::now();
    if (!l_run.search) {
        l_run.search = std::make_unique<Search>(l_run.levelText, l_run.options, l_run.frontier);
    } else if (!l_run.begun) {
        // Loading the level is one piece too.
        l_run.begun = true;
        l_run.over = !l_run.search->begin();
    } else {
        do {
            if (l_run.maxSeconds > 0.0 && l_run.seconds + secondsSince(l_sliceStart) > l_run.maxSeconds) {
                std::lock_guard l_lock(l_run.frontier.mutex);
                l_run.frontier.shared.timeHit = true;
            }
            if (!l_run.search->expandBatch(l_run.start)) {
                l_run.over = true;
                break;
            }
        } while (secondsSince(l_sliceStart) < p_seconds);
    }
    l_run.seconds += secondsSince(l_sliceStart);
    if (l_run.over) l_run.search->end();
    return l_run.over;
}

SolveResult SolveInSlices::result() const {
    std::vector<SolveResult> l_workers;
    if (m_run->search) l_workers.push_back(m_run->search->result());
    SolveOptions l_options = m_run->options;
    l_options.maxSeconds = m_run->maxSeconds;
    return finalResult(m_run->frontier, l_workers, l_options, m_run->seconds);
}

} // namespace cv
