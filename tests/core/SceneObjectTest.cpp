#include "core/Engine.h"
#include "core/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace cv {

TEST(SceneObject, WorldPositionFollowsParentScaleAndRotation) {
    Engine l_engine{"."};
    SceneObject& l_parent = l_engine.createRoot("parent");
    l_parent.setLocalPosition({10, 5, 0});
    l_parent.setLocalScale({-1, 1, 1});
    SceneObject& l_child = l_parent.createChild("child");
    l_child.setLocalPosition({2, 1, 0});
    EXPECT_EQ(l_child.worldPosition(), (Vec3{8, 6, 0}));

    l_parent.setLocalScale({1, 1, 1});
    l_parent.setLocalRotation(-90); // a quarter turn clockwise
    EXPECT_EQ(l_child.worldPosition(), (Vec3{11, 3, 0}));

    l_child.setWorldPosition({0, 0, 0});
    EXPECT_EQ(l_child.worldPosition(), (Vec3{0, 0, 0}));
}

TEST(SceneObject, ReparentingKeepsWorldPosition) {
    Engine l_engine{"."};
    SceneObject& l_a = l_engine.createRoot("a");
    l_a.setLocalPosition({3, 3, 0});
    SceneObject& l_b = l_engine.createRoot("b");
    l_b.setLocalPosition({-2, 1, 0});
    SceneObject& l_child = l_a.createChild("child");
    l_child.setLocalPosition({1, 0, 0});
    l_child.setParent(l_b);
    EXPECT_EQ(l_child.parent(), &l_b);
    EXPECT_EQ(l_child.worldPosition(), (Vec3{4, 3, 0}));
    EXPECT_EQ(l_a.childCount(), 0u);
}

TEST(SceneObject, DestroyTakesChildrenAndTheirTweensAtEndOfFrame) {
    Engine l_engine{"."};
    SceneObject& l_root = l_engine.createRoot("root");
    SceneObject& l_parent = l_root.createChild("parent");
    SceneObject& l_child = l_parent.createChild("child");
    auto& l_renderer = l_child.addComponent<SpriteRenderer>();
    bool l_completed = false;
    l_engine.tweens().delayedCall(0.5f, [&] { l_completed = true; }, false, &l_child);
    SceneObject* l_childPtr = &l_child;

    l_parent.destroy();
    EXPECT_TRUE(l_engine.isAlive(l_childPtr)); // still there during the frame
    (void)l_renderer;
    l_engine.frame(0.1);
    EXPECT_FALSE(l_engine.isAlive(l_childPtr));
    EXPECT_EQ(l_root.childCount(), 0u);
    l_engine.frame(1.0);
    EXPECT_FALSE(l_completed);
}

TEST(SceneObject, FindsChildrenByPathAndComponentsInChildren) {
    Engine l_engine{"."};
    SceneObject& l_root = l_engine.createRoot("root");
    SceneObject& l_sprite = l_root.createChild("sprite");
    l_sprite.createChild("ghosts").createChild("ghost0");
    auto& l_renderer = l_sprite.addComponent<SpriteRenderer>();
    EXPECT_EQ(l_root.find("sprite/ghosts/ghost0")->name(), "ghost0");
    EXPECT_EQ(l_root.find("sprite/none"), nullptr);
    EXPECT_EQ(l_root.getComponentInChildren<SpriteRenderer>(), &l_renderer);
    EXPECT_EQ(l_root.getComponent<SpriteRenderer>(), nullptr);
}

namespace {
struct Counter final : Component {
    int* updates;
    int* ends;
    Counter(int* p_updates, int* p_ends) : updates(p_updates), ends(p_ends) {}
    void frameUpdate() override { ++*updates; }
    void endOfFrame() override { ++*ends; }
};
// Adds a counter beside itself the first time it runs, as a component spawning a helper would.
struct Spawner final : Component {
    SceneObject* target;
    int* updates;
    bool done = false;
    Spawner(SceneObject* p_target, int* p_updates) : target(p_target), updates(p_updates) {}
    void frameUpdate() override {
        if (done) return;
        done = true;
        target->addComponent<Counter>(updates, updates);
    }
};
} // namespace

// Subtrees with nothing to do are passed by, but anything added to them later runs, also when it
// is added while the walk is under way.
TEST(SceneObject, FrameWorkAddedToAQuietSubtreeStillRuns) {
    Engine l_engine{"."};
    SceneObject& l_root = l_engine.createRoot("root");
    SceneObject& l_quiet = l_root.createChild("quiet");
    l_quiet.createChild("tile").addComponent<SpriteRenderer>();
    l_engine.frame(0.1);
    l_engine.frame(0.1);

    int l_updates = 0;
    int l_ends = 0;
    l_quiet.child(0).addComponent<Counter>(&l_updates, &l_ends);
    l_engine.frame(0.1);
    EXPECT_EQ(l_updates, 1);
    EXPECT_EQ(l_ends, 1);

    int l_late = 0;
    SceneObject& l_second = l_root.createChild("second");
    l_second.createChild("tile").addComponent<SpriteRenderer>();
    l_engine.frame(0.1);
    l_root.createChild("spawner").addComponent<Spawner>(&l_second.child(0), &l_late);
    l_engine.frame(0.1);
    l_engine.frame(0.1);
    EXPECT_GE(l_late, 2); // the counter added mid-walk is walked from the next frame on

    // A disabled component has not shown it is idle; once enabled it runs.
    int l_woken = 0;
    SceneObject& l_sleeper = l_root.createChild("sleeper");
    Counter& l_counter = l_sleeper.addComponent<Counter>(&l_woken, &l_woken);
    l_counter.setEnabled(false);
    l_engine.frame(0.1);
    l_counter.setEnabled(true);
    l_engine.frame(0.1);
    EXPECT_EQ(l_woken, 2);
}

namespace {
// Notes its turn at the end of each frame it is walked, then sleeps for its period (for good
// without one).
struct Sleeper final : Component {
    int index;
    std::vector<int>* log;
    double period;
    Sleeper(int p_index, std::vector<int>* p_log, double p_period) : index(p_index), log(p_log), period(p_period) {}
    void endOfFrame() override {
        log->push_back(index);
        sleepAtEndOfFrame(period > 0 ? engine().clock().time() + period : std::numeric_limits<double>::infinity(), false);
    }
};
} // namespace

// Sleepers leave the end-of-frame walk until their time or an early wake, and whoever is walked
// still goes in child order: after a sibling is taken out, and when they woke in another order.
TEST(SceneObject, SleepersWakeOnTimeAndAreWalkedInChildOrder) {
    Engine l_engine{"."};
    SceneObject& l_root = l_engine.createRoot("root");
    std::vector<int> l_log;
    std::vector<Sleeper*> l_sleepers;
    for (int i = 0; i < 10; ++i) {
        SceneObject& l_child = l_root.createChild("c" + std::to_string(i));
        l_child.addComponent<SpriteRenderer>();
        l_sleepers.push_back(&l_child.addComponent<Sleeper>(i, &l_log, i % 2 == 0 ? 0.15 : 0.0));
    }
    auto l_frame = [&] {
        l_log.clear();
        l_engine.frame(0.1);
        return l_log;
    };
    EXPECT_EQ(l_frame(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(l_frame(), (std::vector<int>{}));          // 0.2: all asleep
    EXPECT_EQ(l_frame(), (std::vector<int>{0, 2, 4, 6, 8})); // 0.3: the evens' time came

    l_root.child(2).destroy();
    l_sleepers[7]->wakeAtEndOfFrame();
    EXPECT_EQ(l_frame(), (std::vector<int>{7}));
    EXPECT_EQ(l_frame(), (std::vector<int>{0, 4, 6, 8}));

    l_sleepers[9]->wakeAtEndOfFrame();
    l_sleepers[1]->wakeAtEndOfFrame();
    l_sleepers[9]->wakeAtEndOfFrame();
    EXPECT_EQ(l_frame(), (std::vector<int>{1, 9}));

    // Destroyed while asleep: its alarm goes with it.
    l_root.child(0).destroy();
    l_engine.frame(0.01);
    EXPECT_EQ(l_frame(), (std::vector<int>{4, 6, 8}));
}

} // namespace cv
