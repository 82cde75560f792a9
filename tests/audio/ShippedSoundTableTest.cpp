/*
 * Loads the sound table from the game's own content directory and checks that it gives no warning
 * and holds a fixed list of keys. Without a sounds.json the test skips instead of failing.
 */
#include "audio/SoundTable.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace cv {

// Every key the game plays by name; a missing one only shows up as a warning in a log nobody reads.
TEST(ShippedSoundTable, HoldsEveryKeyTheGamePlays) {
    // Nothing derives this list from the code, so a newly played key has to be added by hand,
    // spelled exactly as it is played: the search below compares case too.
    const char* const KEYS[] = {
        "transition", "button-press", "coffin-open", "Bat/Death", "zorby", "title/slice", "title/mummy-moan",
        "title/bride-laugh", "horse-start", "horse", "horse-end", "ending-laugh", "Gameplay/Undo", "Gameplay/Revive",
        "Gameplay/Win", "Gameplay/CollectCross", "Gameplay/LighteningStrike", "Hunter/Step", "Hunter/Jump",
        "Crate/Move", "Hunter/Shoot", "Hunter/Reload", "Hunter/Death", "Hunter/Exit", "Stake/Hit", "Vampire/Spawn",
        "Dracula/Rumble", "Dracula/Death", "Dracula/DeathAmbient", "brideDeath", "frank/death",
        "frank/fall-into-water", "mummyBossDeath", "mummyBossTeleport", "skeleton-hit", "Hunter/Land", "Stake/Pin",
        "Stake/Death", "Fireball/Death", "Skull/Shoot", "Door/Open", "Door/Close", "Gameplay/Switch",
        "Gameplay/DoorOpen", "Gameplay/TrapDoor", "Portcullis/Move", "Gameplay/Splash", "reflector", "Vampire/Death",
        "Werewolf/Death", "Zombie/Death", "Zombie/Rise", "AcidWalker/Death", "mummyDeath",
    };
    // The content check reports a missing table; here only what a present one holds.
    if (!std::filesystem::is_regular_file(std::filesystem::path(CRYPTVIGIL_CONTENT_DIR) / "audio" / "sounds.json"))
        GTEST_SKIP() << "no content/audio/sounds.json yet";
    Resources l_resources{CRYPTVIGIL_CONTENT_DIR};
    // Has to exist before the table is loaded, or the warnings given while loading would be
    // missed.
    LogCapture l_log;
    auto l_table = loadSoundTable(l_resources);
    // Comparing with an empty list makes a failure print the warnings themselves.
    EXPECT_EQ(l_log.warnings(), std::vector<std::string>{});

    for (const char* l_key : KEYS) {
        auto l_it = std::find_if(l_table->sounds.begin(), l_table->sounds.end(),
                                 [&](const Audio& p_audio) { return p_audio.key == l_key; });
        // EXPECT rather than ASSERT, so one run names all the missing keys.
        EXPECT_NE(l_it, l_table->sounds.end()) << l_key;
    }
}

} // namespace cv
