"""The sound table: which clip (or random variants) and volume each key plays, plus music and ambiences.
build.py writes content/audio/sounds.json from this and the check verifies it."""

# key: (clip name from sfx.CLIPS, volume[, loop]). A clip rendered with variants becomes randomClips.
SOUNDS = [
    ('transition', 'transition', 0.5),
    ('button-press', 'button_press', 0.6),
    ('coffin-open', 'coffin_open', 0.8),
    ('Bat/Death', 'bat_death', 0.6),
    ('zorby', 'zorby', 0.7),
    ('title/slice', 'title_slice', 0.8),
    ('title/mummy-moan', 'title_mummy_moan', 0.8),
    ('title/bride-laugh', 'title_bride_laugh', 0.75),
    ('horse-start', 'horse_start', 0.8),
    ('horse', 'horse', 0.7),
    ('horse-end', 'horse_end', 0.7),
    ('ending-laugh', 'ending_laugh', 0.9),
    ('Gameplay/Undo', 'gameplay_undo', 0.55),
    ('Gameplay/Revive', 'gameplay_revive', 0.8),
    ('Gameplay/Win', 'gameplay_win', 0.9),
    ('Gameplay/CollectCross', 'gameplay_collect_cross', 0.75),
    ('Gameplay/LighteningStrike', 'gameplay_lightning', 0.85),
    ('Hunter/Step', 'hunter_step', 0.6),
    ('Hunter/Jump', 'hunter_jump', 0.5),
    ('Hunter/Climb', 'hunter_climb', 0.45),
    ('Hunter/Bump', 'hunter_bump', 0.4),
    ('Crate/Move', 'crate_move', 0.8),
    ('Hunter/Shoot', 'hunter_shoot', 0.65),
    ('Hunter/Reload', 'hunter_reload', 0.7),
    ('Hunter/Death', 'hunter_death', 0.9),
    ('Hunter/Exit', 'hunter_exit', 0.7),
    ('Stake/Hit', 'stake_hit', 0.75),
    ('Vampire/Spawn', 'vampire_spawn', 0.7),
    ('Dracula/Rumble', 'dracula_rumble', 0.9),
    ('Dracula/Death', 'dracula_death', 1.0),
    ('Dracula/DeathAmbient', 'dracula_death_ambient', 0.8),
    ('brideDeath', 'bride_death', 0.9),
    ('frank/death', 'frank_death', 1.0),
    ('frank/fall-into-water', 'frank_fall_into_water', 0.9),
    ('frankHit', 'frank_hit', 0.8),
    ('frank/shock', 'frank_shock', 0.5, True),
    ('mummyBossDeath', 'mummy_boss_death', 1.0),
    ('mummyBossTeleport', 'mummy_boss_teleport', 0.8),
    ('skeleton-hit', 'skeleton_hit', 0.8),
    ('Hunter/Land', 'hunter_land', 0.6),
    ('Stake/Pin', 'stake_pin', 0.7),
    ('Stake/Death', 'stake_death', 0.6),
    ('Fireball/Death', 'fireball_death', 1.0),
    ('Skull/Shoot', 'skull_shoot', 1.0),
    ('Door/Open', 'door_open', 0.8),
    ('Door/Close', 'door_close', 0.6),
    ('Gameplay/Switch', 'gameplay_switch', 0.6),
    ('Gameplay/DoorOpen', 'gameplay_door_open', 0.7),
    ('Gameplay/TrapDoor', 'gameplay_trap_door', 0.7),
    ('Portcullis/Move', 'portcullis_move', 0.6),
    ('Gameplay/Splash', 'gameplay_splash', 1.0),
    ('reflector', 'reflector', 0.7),
    ('Vampire/Death', 'vampire_death', 0.8),
    ('Werewolf/Death', 'werewolf_death', 0.8),
    ('Zombie/Death', 'zombie_death', 0.8),
    ('Zombie/Rise', 'zombie_rise', 0.7),
    ('AcidWalker/Death', 'acid_walker_death', 0.75),
    ('mummyDeath', 'mummy_death', 0.8),
]

# Every key the game plays by name; the check fails when one of them has no entry or no file.
REQUIRED_KEYS = [
    'transition', 'button-press', 'coffin-open', 'Bat/Death', 'zorby', 'title/slice', 'title/mummy-moan',
    'title/bride-laugh', 'horse-start', 'horse', 'horse-end', 'ending-laugh', 'Gameplay/Undo', 'Gameplay/Revive',
    'Gameplay/Win', 'Gameplay/CollectCross', 'Gameplay/LighteningStrike', 'Hunter/Step', 'Hunter/Jump',
    'Crate/Move', 'Hunter/Shoot', 'Hunter/Reload', 'Hunter/Death', 'Hunter/Exit', 'Stake/Hit', 'Vampire/Spawn',
    'Dracula/Rumble', 'Dracula/Death', 'Dracula/DeathAmbient', 'brideDeath', 'frank/death',
    'frank/fall-into-water', 'mummyBossDeath', 'mummyBossTeleport', 'skeleton-hit', 'Hunter/Land', 'Stake/Pin',
    'Stake/Death', 'Fireball/Death', 'Skull/Shoot', 'Door/Open', 'Door/Close', 'Gameplay/Switch',
    'Gameplay/DoorOpen', 'Gameplay/TrapDoor', 'Portcullis/Move', 'Gameplay/Splash', 'reflector', 'Vampire/Death',
    'Werewolf/Death', 'Zombie/Death', 'Zombie/Rise', 'AcidWalker/Death', 'mummyDeath',
    'frankHit', 'frank/shock', 'Hunter/Climb', 'Hunter/Bump',
]

# Keys where hearing the same clip every time would grate: they must come with variants.
VARIED_KEYS = ['Hunter/Step', 'Hunter/Climb', 'Stake/Hit', 'Stake/Pin', 'Crate/Move', 'Vampire/Death', 'Werewolf/Death',
               'Zombie/Death', 'AcidWalker/Death', 'mummyDeath', 'Bat/Death']

MUSIC = {'gameplay': 'gameplay', 'egypt': 'egypt', 'menu': 'menu'}      # name -> scores/<score>.score
AMBIENCE = {'title': 'title', 'heartbeat': 'heartbeat'}                 # name -> ambience.py recipe

MIN_SECONDS = {'music/gameplay': 60.0, 'music/egypt': 60.0, 'music/menu': 60.0,
               'ambience/title': 30.0, 'ambience/heartbeat': 2.0}
