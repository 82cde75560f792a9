"""Object templates: the scene-object trees that level construction instantiates."""

from sets import egypt, lab, pyramid

ANIM = 'Animations/'


def node(name, components=None, children=None, position=None, active=None, scale=None):
    n = {'name': name}
    if position is not None:
        n['position'] = list(position)
    if scale is not None:
        n['scale'] = list(scale)
    if active is not None:
        n['active'] = active
    n['components'] = components or []
    n['children'] = children or []
    return n


def renderer(sprite, sorting=0, **extra):
    r = {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': sorting}
    r.update(extra)
    return r


def animation(asset, auto=False):
    a = {'type': 'SpriteAnimation', 'assets': [ANIM + asset], 'autoStart': auto}
    if auto:
        # an auto-started player needs a current animation to start: the asset's first
        a['animIdx'] = 0
    return a


def sprite_node(sprite, asset=None, sorting=0, name='sprite', position=None, active=None, auto=False, **extra):
    comps = [renderer(sprite, sorting, **extra)]
    if asset:
        comps.append(animation(asset, auto))
    return node(name, comps, position=position, active=active)


def entity(name, type_, settings, sprite, asset=None, sorting=0, children=None, auto=False, **extra):
    comp = {'type': type_}
    comp.update(settings)
    return node(name, [comp], [sprite_node(sprite, asset, sorting, auto=auto, **extra)] + (children or []))


def tiled(name, family, sheet_prefix, type_='TiledWall', faces=0):
    """faces: how many middle variants the family has beside the plain one; walls that have them also
    have a darker interior for the cells buried in wall."""
    settings = {'tileId': family,
                'm_topSprite': 'tiles/%s_top' % sheet_prefix,
                'm_middleSprite': 'tiles/%s_middle' % sheet_prefix,
                'm_bottomSprite': 'tiles/%s_bottom' % sheet_prefix}
    if faces:
        # the plain face twice as often as all the variants, so they stay accents
        plain = ['tiles/%s_middle' % sheet_prefix] * (2 * faces)
        settings['m_middleSprites'] = plain + ['tiles/%s_middle_%d' % (sheet_prefix, k + 1) for k in range(faces)]
        settings['m_interiorSprite'] = 'tiles/%s_interior' % sheet_prefix
    return entity(name, type_, settings, 'tiles/%s_bottom' % sheet_prefix)


WALL_FACES = 7


def tile_templates():
    t = {}
    t['WallMC'] = tiled('WallMC', 'stone', 'stone', faces=WALL_FACES)
    t['BrickWallMC'] = tiled('BrickWallMC', 'brick', 'brick', faces=WALL_FACES)
    t['LadderMC'] = tiled('LadderMC', 'ladder', 'ladder', 'Ladder')
    t['LedgeMC'] = entity('LedgeMC', 'Ledge', {}, 'tiles/ledge')
    t['NoStakeWallMC'] = entity('NoStakeWallMC', 'NoStakeWall', {}, 'tiles/nostake')
    t['WoodMC'] = entity('WoodMC', 'WoodEntity', {}, 'tiles/wood_idle', 'WoodMC', auto=True)
    t['SpikesMC'] = entity('SpikesMC', 'Spikes', {}, 'tiles/spikes')
    t['WaterMC'] = entity('WaterMC', 'Water', {}, 'tiles/water_0', 'WaterMC', 500)
    t['FireMC'] = entity('FireMC', 'FireTile', {}, 'tiles/fire_0', 'FireMC', auto=True)
    t['ExitMC'] = entity('ExitMC', 'Exit', {'m_alterLight': 'light', 'm_lightParticles': 'lightParticles',
                                           'm_flameParticles': ['flame0', 'flame1']},
                         'props/exit_0', 'ExitMC', 106, auto=True, children=[
                             node('light', [renderer('props/exit_light', 105, enabled=False)]),
                             sprite_node('props/exit_particles_0', 'ExitParticlesMC', 107, 'lightParticles',
                                         active=False, auto=True),
                             sprite_node('props/torch_0', 'ExitFlameMC', 107, 'flame0', position=[-0.34, 0.36, 0],
                                         active=False, auto=True),
                             sprite_node('props/torch_0', 'ExitFlameMC', 107, 'flame1', position=[1.34, 0.36, 0],
                                         active=False, auto=True)])
    t['CrossMC'] = entity('CrossMC', 'Bonus', {}, 'props/cross_0', 'CrossMC', auto=True)
    t['SignMC'] = entity('SignMC', 'Sign', {'m_tutorialAnimator': 'bubble'}, 'props/sign', children=[
        sprite_node('bubbles/tut1_0', 'SignMC', 3000, 'bubble', position=[0, 2, 0], active=False)])
    t['DoorMC'] = entity('DoorMC', 'Door', {}, 'props/door_0', 'DoorMC')
    t['TrapDoorMC'] = entity('TrapDoorMC', 'TrapDoor', {}, 'props/trapdoor_0', 'TrapDoorMC')
    t['PlateSwitchMC'] = entity('PlateSwitchMC', 'TrapDoorSwitch', {'openWithStakes': False},
                                'props/plate_up', 'PlateSwitchMC', 300)
    t['StakeSwitchMC'] = entity('StakeSwitchMC', 'TrapDoorSwitch', {'openWithStakes': True},
                                'props/target_0', 'StakeSwitchMC', 300)
    t['PortcullisMC'] = entity('PortcullisMC', 'Portcullis', {'m_portcullis': 'body'}, 'props/portcullis_head',
                               sorting=1, children=[
                                   node('body', [renderer('props/portcullis_body', 0, drawMode='tiled',
                                                          size=[1, 1.15625])], position=[0, 0.5, 0])])
    t['HolyWaterJarMC'] = entity('HolyWaterJarMC', 'HolyWaterJar', {}, 'props/jar_0', 'HolyWaterJarMC')
    t['ReflectorMC'] = entity('ReflectorMC', 'ReflectorMC', {'m_reflectEffect': 'effect'}, 'props/reflector_0',
                              'ReflectorMC', children=[
                                  sprite_node('props/reflect_fx_0', 'ReflectorEffectMC', 210, 'effect',
                                              active=False)])
    t['SpawnerMC'] = entity('SpawnerMC', 'SpawnWalker', {}, 'props/spawner_0', 'SpawnerMC')
    for family in (lab, pyramid, egypt):
        t.update(family.templates(tiled, entity))
    return t


def entity_templates():
    t = {}
    t['PlayerMC'] = entity('PlayerMC', 'Player', {'effectTarget': 'effect'}, 'hunter/idle0_0', 'PlayerMC',
                           children=[node('effect', position=[0.3, 0, 0])])
    t['CrateMC'] = entity('CrateMC', 'Crate', {'m_isSwapStatue': False}, 'props/crate')
    t['SwapStatueMC'] = entity('SwapStatueMC', 'Crate', {'m_isSwapStatue': True}, 'props/statue_0', 'SwapStatueMC')
    t['WalkerMC'] = entity('WalkerMC', 'Walker', {'m_reverseFlip': True}, 'vampire/idle_0', 'WalkerMC')
    # after-images stay hidden until the trail first moves them
    ghosts = [sprite_node('werewolf/idle_0', 'WerewolfMC', 203 - i, 'ghost%d' % i, active=False) for i in range(3)]
    t['WerewolfMC'] = entity('WerewolfMC', 'FastWalker', {'m_reverseFlip': True,
                                                          'm_ghosts': ['ghost0', 'ghost1', 'ghost2']},
                             'werewolf/idle_0', 'WerewolfMC', 204, children=ghosts)
    t['ZombieMC'] = entity('ZombieMC', 'ReWalker', {'m_reverseFlip': True}, 'zombie/idle_0', 'ZombieMC')
    t['AcidWalkerMC'] = entity('AcidWalkerMC', 'AcidWalker', {'m_reverseFlip': True,
                                                              'm_acidTileTemplate': 'Prefabs/effects/AcidTileMC'},
                               'acid/idle_0', 'AcidWalkerMC')
    t['GolemMC'] = entity('GolemMC', 'Golem', {'m_reverseFlip': True}, 'golem/idle_0', 'GolemMC')
    t['FrankensteinMC'] = node('FrankensteinMC', [
        {'type': 'Frankenstein', 'm_reverseFlip': True, 'm_electricEffect': 'Prefabs/effects/FrankElectricMC',
         'm_audioSource': 'frank/shock'},
        {'type': 'FlashWhiteEffect', 'm_renderer': 'sprite'}],
        [sprite_node('frankenstein/idle_0', 'FrankensteinMC')])
    t['SkullBlockMC'] = entity('SkullBlockMC', 'BulletBlock', {'m_wall': 'wall', 'm_shootDelay': 3},
                               'props/skull_U_D_0', 'SkullBlockMC', children=[node('wall', [{'type': 'Entity'}])])
    t['QuicksandMC'] = entity('QuicksandMC', 'Quicksand', {}, 'props/quicksand_0', 'QuicksandMC', 10000)
    t['HolyWaterMC'] = entity('HolyWaterMC', 'HolyWater', {}, 'props/drop_0', 'HolyWaterMC')
    # the frame's top on "sprite"; the posts hang down from it and the code sizes them to the floor
    t['GuillotineMC'] = entity('GuillotineMC', 'Guillotine', {'m_blade': 'blade', 'm_middle': 'middle',
                                                              'm_bottom': 'bottom'},
                               'guillotine/top_0', 'GuillotineMC', children=[
                                   node('middle', [renderer('guillotine/middle', 150, drawMode='tiled',
                                                            size=[1, 0])], position=[0, -0.5, 0]),
                                   node('bottom', [renderer('guillotine/bottom', 150)]),
                                   node('blade', [renderer('guillotine/blade', 205)])])
    t['BatMC'] = entity('BatMC', 'Flyer', {'m_reverseFlip': True, 'm_nodeTemplate': 'Prefabs/effects/BatNodeMC'},
                        'pathers/bat_idle_0', 'BatMC', 199)
    t['GhostMC'] = entity('GhostMC', 'Ghost', {'m_reverseFlip': True,
                                               'm_nodeTemplate': 'Prefabs/effects/GhostNodeMC'},
                          'pathers/ghost_idle_0', 'GhostMC', 199)
    # the skull rides hidden where the body's own skull is drawn, and is shown once knocked off
    t['SkeletonMC'] = entity('SkeletonMC', 'Skeleton', {'m_reverseFlip': True, 'm_skeletonHead': 'head'},
                             'skeleton/idle_0', 'SkeletonMC', children=[
                                 node('head', [renderer('skeleton/head', 197)], position=[0, 0.62, 0],
                                      active=False)])
    flash = {'type': 'FlashWhiteEffect', 'm_renderer': 'sprite'}
    t['MummyMC'] = entity('MummyMC', 'Mummy', {'m_reverseFlip': True}, 'mummy/idle_0', 'MummyMC')
    t['MummyMC']['components'].append(flash)
    # the fire overlay sorts above the burning King, whose sprite goes to 2000 when he dies
    t['KingMummyMC'] = entity('KingMummyMC', 'KingMummy', {'m_reverseFlip': True, 'm_fireOverlay': 'fire'},
                              'mummy/king_idle_0', 'KingMummyMC', children=[
                                  sprite_node('mummy/king_fire_0', 'KingMummyFireMC', 2010, 'fire', active=False,
                                              auto=True)])
    t['KingMummyMC']['components'].append(dict(flash))
    t['ChaserMC'] = entity('ChaserMC', 'Chaser', {'m_reverseFlip': True,
                                                  'm_deathEffectTemplate': 'Prefabs/effects/ChaserDeathMC'},
                           'chasers/lord_idle_0', 'ChaserMC')
    # the white flash sits on the sprite it whitens
    t['VampireBrideMC'] = node('VampireBrideMC', [{'type': 'VampireBride', 'm_reverseFlip': True,
                                                   'm_flashWhiteEffect': 'sprite'}], [
        node('sprite', [renderer('chasers/bride_idle_0'), animation('VampireBrideMC'),
                        {'type': 'FlashWhiteEffect'}])])
    return t


def missile_templates():
    return {
        'playerMissile/StakeMC': entity('StakeMC', 'Missile', {}, 'missiles/stake_fly_0', 'StakeMC'),
        'enemyMissile/FireballMC': entity('FireballMC', 'Missile', {}, 'missiles/fireball_0', 'FireballMC'),
    }


def effect_templates():
    return {
        'effects/StakeThrowMC': node('StakeThrowMC', [], [sprite_node('missiles/whoosh_0', 'StakeThrowMC', 210,
                                                                      auto=True)]),
        'effects/BatNodeMC': node('BatNodeMC', [], [sprite_node('pathers/bat_node', None, 198)]),
        'effects/GhostNodeMC': node('GhostNodeMC', [], [sprite_node('pathers/ghost_node', None, 198)]),
        'effects/FrankElectricMC': node('FrankElectricMC', [], [sprite_node('frankenstein/zap_0', 'FrankElectricMC',
                                                                            220, auto=True)]),
        # made during play, so it starts its burst by name
        'effects/ChaserDeathMC': node('ChaserDeathMC', [], [node('sprite', [
            renderer('chasers/lord_burst_0', 210), dict(animation('ChaserDeathMC'), playOnStart='idle')])]),
        'effects/AcidTileMC': node('AcidTileMC', [{'type': 'AcidTile', 'topTile': 'top', 'bottomTile': 'bottom',
                                                   'rightTile': 'right', 'leftTile': 'left'}], [
            sprite_node('acid/blot_0', 'AcidTileMC', 1),
            sprite_node('acid/edge_top', None, 2, 'top', position=[0, 1, 0]),
            sprite_node('acid/edge_bottom', None, 2, 'bottom', position=[0, -1, 0]),
            sprite_node('acid/edge_right', None, 2, 'right', position=[1, 0, 0]),
            sprite_node('acid/edge_left', None, 2, 'left', position=[-1, 0, 0]),
        ]),
    }


def background_templates():
    def bg(name, sprite, asset=None, sorting=-50):
        return node(name, [], [sprite_node(sprite, asset, sorting, auto=bool(asset))])
    t = {
        'background/BgWindowMC': bg('BgWindowMC', 'scenery/window_0', 'BgWindowMC'),
        # the lamp's light falls on the walls around it, so it draws above them
        'background/BgLampMC': node('BgLampMC', [], [
            sprite_node('scenery/lamp_0', 'BgLampMC', -50, auto=True),
            sprite_node('fx/lamp_light', None, 50, 'light', position=[0, 0.16, 0])]),
        'background/BgGraveMC': bg('BgGraveMC', 'scenery/grave'),
        'background/BgCobwebMC': bg('BgCobwebMC', 'scenery/cobweb'),
        'background/BgBannerMC': bg('BgBannerMC', 'scenery/banner'),
        'background/BgPipeMC': bg('BgPipeMC', 'scenery/pipes'),
        'background/BgBottlesMC': bg('BgBottlesMC', 'scenery/bottles_0', 'BgBottlesMC'),
        'background/BgCoilMC': bg('BgCoilMC', 'scenery/coil_0', 'BgCoilMC'),
        'background/BgFlaskMC': bg('BgFlaskMC', 'scenery/flask_0', 'BgFlaskMC'),
    }
    t.update(egypt.background_templates(bg))
    return t


def rect(**settings):
    r = {'type': 'RectTransform'}
    r.update(settings)
    return r


def transition_overlay():
    """The full-screen cover of a scene swap: inactive until the swap starts; it fades in within the
    1.2 s the swap waits and out within the 1 s it leaves."""
    states = {
        'TransitionIn': [
            {'property': 'alpha', 'from': 0, 'to': 1, 'duration': 1.0, 'ease': 'Linear'},
            {'property': 'scale', 'target': 'emblem', 'from': 0.6, 'to': 1, 'duration': 1.0, 'ease': 'OutBack'}],
        'TransitionOut': [
            {'property': 'alpha', 'from': 1, 'to': 0, 'duration': 0.9, 'ease': 'Linear'},
            {'property': 'scale', 'target': 'emblem', 'from': 1, 'to': 1.4, 'duration': 0.9, 'ease': 'InBack'}],
    }
    return node('TransitionOverlay', [
        rect(stretch=True),
        {'type': 'CanvasGroup', 'alpha': 0, 'blocksInput': False},
        {'type': 'Image', 'sprite': 'ui/overlay'},
        {'type': 'CanvasAnimator', 'states': states},
    ], [node('emblem', [rect(sizeDelta=[128, 128]),
                        {'type': 'Image', 'sprite': 'ui/emblem', 'raycastTarget': False}])], active=False)


def ui_templates():
    canvas = node('Canvas', [{'type': 'Canvas'}, {'type': 'CanvasScaler', 'referenceResolution': [1280, 720]}],
                  [node('Views', [rect(stretch=True)]), transition_overlay()])
    # The interface part of the persistent scene: the two controllers over the canvas.
    interface = node('Interface', [
        {'type': 'ViewController', 'm_viewCanvas': 'Canvas/Views', 'm_transitionCanvas': 'Canvas/TransitionOverlay',
         'm_scaler': 'Canvas', 'm_transitionAnimator': 'Canvas/TransitionOverlay'},
        {'type': 'SceneController'},
    ], [canvas])
    return {'ui/TransitionOverlay': transition_overlay(), 'ui/Interface': interface}


LAMPLIGHT = [1.0, 0.84, 0.52, 1.0]
MOONLIGHT = [0.72, 0.78, 0.9, 1.0]


def image(sprite, **extra):
    i = {'type': 'Image', 'sprite': sprite}
    i.update(extra)
    return i


def label(text, size, **extra):
    t = {'type': 'Text', 'text': text, 'size': size}
    t.update(extra)
    return t


def clicking_button(name, sprite, size, position, anchor=(0.5, 0.5), extra=None, children=None, active=None,
                    first_focus=False):
    """A button with its click sound; first_focus: the menu's focus starts on it."""
    button = {'type': 'Button', 'firstFocus': True} if first_focus else {'type': 'Button'}
    comps = [rect(anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(position), sizeDelta=list(size)),
             image(sprite), button, {'type': 'ButtonSound'}] + (extra or [])
    return node(name, comps, children, active=active)


def intro_screen():
    """The coffin in the crypt opens, bats burst out, the maker's mark shines, and the game's title
    comes up over the crypt to end it."""
    chest = {'Intro': [
        {'property': 'alpha', 'target': 'coffin', 'from': 0, 'to': 1, 'duration': 0.8, 'ease': 'Linear'},
        {'property': 'scale', 'target': 'coffin', 'from': 0.9, 'to': 1, 'duration': 1.2, 'ease': 'OutBack'},
        {'event': 'playCoffinSound', 'target': 'coffin', 'delay': 1.0},
        {'event': 'playBats', 'target': 'coffin', 'delay': 1.4},
        {'event': 'playTrovaneShine', 'delay': 3.0},
        {'property': 'alpha', 'target': 'title', 'from': 0, 'to': 1, 'duration': 0.8, 'delay': 3.8, 'ease': 'Linear'},
        {'property': 'scale', 'target': 'title', 'from': 1.3, 'to': 1, 'duration': 0.8, 'delay': 3.8,
         'ease': 'OutBack'}]}
    coffin_open = {'Intro': [
        {'property': 'alpha', 'target': 'open', 'from': 0, 'to': 1, 'duration': 0.3, 'ease': 'Linear'},
        {'property': 'alpha', 'target': 'bats', 'from': 0, 'to': 1, 'duration': 0.2, 'ease': 'Linear'},
        {'property': 'anchoredPosition', 'target': 'bats', 'from': [0, 0], 'to': [0, 300], 'duration': 2.2,
         'ease': 'Linear'},
        {'property': 'scale', 'target': 'bats', 'from': 0.5, 'to': 1.8, 'duration': 2.2, 'ease': 'OutQuad'},
        {'property': 'alpha', 'target': 'bats', 'from': 1, 'to': 0, 'duration': 0.9, 'delay': 1.4, 'ease': 'Linear'}]}
    shine = {'Shine': [
        {'property': 'alpha', 'from': 0, 'to': 1, 'duration': 0.6, 'ease': 'Linear'},
        {'property': 'scale', 'from': 1.3, 'to': 1, 'duration': 0.6, 'ease': 'OutBack'}]}
    bats = node('bats', [rect(sizeDelta=[300, 110]), {'type': 'CanvasGroup', 'alpha': 0}], [
        node('bat%d' % i, [rect(anchoredPosition=[x, y], sizeDelta=[72, 42]), image('menus/bat', raycastTarget=False)])
        for i, (x, y) in enumerate([(-100, 0), (-40, 30), (24, -12), (90, 22), (0, 52), (-70, 60), (64, 70)])])
    coffin = node('coffin', [rect(anchoredPosition=[0, -92], sizeDelta=[192, 288]), {'type': 'CanvasGroup', 'alpha': 0},
                             image('menus/coffin_closed', raycastTarget=False), {'type': 'AnimationEvents'},
                             {'type': 'CanvasAnimator', 'states': coffin_open}], [
        node('open', [rect(stretch=True), {'type': 'CanvasGroup', 'alpha': 0},
                      image('menus/coffin_open', raycastTarget=False)]),
        bats])
    logo = node('maker', [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=[0, 70], sizeDelta=[180, 120]),
                          {'type': 'CanvasGroup', 'alpha': 0}, image('menus/maker', raycastTarget=False),
                          {'type': 'CanvasAnimator', 'states': shine}])
    title = node('title', [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -40],
                                sizeDelta=[876, 114]), {'type': 'CanvasGroup', 'alpha': 0},
                           image('menus/title', raycastTarget=False)])
    return node('IntroScreen', [
        rect(stretch=True), {'type': 'CanvasGroup'}, image('menus/crypt'),
        {'type': 'IntroView', 'm_introAnimator': 'coffin', 'm_trovaneLogo': 'maker'},
        {'type': 'CanvasAnimator', 'states': chest},
    ], [coffin, logo, title])


def main_menu():
    title_states = {'Intro': [
        {'property': 'alpha', 'from': 0, 'to': 1, 'duration': 0.6, 'ease': 'Linear'},
        {'property': 'scale', 'from': 1.6, 'to': 1, 'duration': 0.6, 'ease': 'OutBack'},
        {'event': 'playSlashSound', 'delay': 0.1},
        {'event': 'playMummyLaugh', 'delay': 1.2},
        {'event': 'playBrideLaugh', 'delay': 2.4}]}
    play_states = {'Intro-First': [
        {'property': 'scale', 'from': 0.2, 'to': 1, 'duration': 0.5, 'delay': 0.6, 'ease': 'OutBack'}]}
    switch = lambda name, y, text: node(name + 'Row', [rect(anchoredPosition=[0, y], sizeDelta=[320, 48])], [
        node('label', [rect(anchoredPosition=[-60, 0], sizeDelta=[180, 40]), label(text, 26, alignment='left')]),
        node(name, [rect(anchoredPosition=[100, 0], sizeDelta=[80, 40]), image('menus/switch_on'),
                    {'type': 'DownPressToggle', 'm_onSprite': 'menus/switch_on', 'm_offSprite': 'menus/switch_off'},
                    # the button gives the keys a way to it; the switch itself flips on the press
                    {'type': 'Button'}, {'type': 'ButtonSound'}])])
    content = node('content', [rect(sizeDelta=[420, 320]), {'type': 'CanvasGroup'}, image('ui/panel', pixelScale=3)], [
        node('heading', [rect(anchoredPosition=[0, 116], sizeDelta=[360, 40]), label('SETTINGS', 30, color=[0.96, 0.83, 0.53, 1])]),
        switch('music', 44, 'MUSIC'),
        switch('sound', -16, 'SOUND'),
        clicking_button('privacy', 'ui/button', [220, 44], [0, -100], children=[
            node('label', [rect(stretch=True), label('PRIVACY', 20)])]),
        clicking_button('close', 'menus/close', [44, 44], [186, 136]),
    ])
    settings = node('settings', [rect(stretch=True)], [
        node('background', [rect(stretch=True), {'type': 'CanvasGroup'}, image('ui/backdrop')]),
        content], active=False)
    title = node('title', [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -100],
                                sizeDelta=[876, 114]), {'type': 'CanvasGroup'}, image('menus/title', raycastTarget=False),
                           {'type': 'MainMenuAnimationEvents'},
                           {'type': 'CanvasAnimator', 'states': title_states, 'autoPlay': 'Intro'}])
    return node('MainMenu', [
        rect(stretch=True),
        {'type': 'MainMenuView', 'm_playButton': 'play', 'm_musicToggle': 'settings/content/musicRow/music',
         'm_soundToggle': 'settings/content/soundRow/sound', 'm_closeButton': 'settings/content/close',
         'm_settingsButton': 'settingsButton', 'm_trovaneButton': 'maker', 'm_settingsMenu': 'settings',
         'm_settingsContent': 'settings/content', 'm_settingsBackground': 'settings/background',
         'm_titleRect': 'title', 'm_trovanePrivacy': 'settings/content/privacy',
         'm_achievementsButton': 'achievementsButton'},
    ], [
        title,
        clicking_button('play', 'ui/button', [260, 84], [0, -90], extra=[{'type': 'CanvasAnimator', 'states': play_states}],
                    children=[node('label', [rect(stretch=True), label('PLAY', 44, color=[0.96, 0.83, 0.53, 1])])]),
        clicking_button('settingsButton', 'menus/gear', [64, 64], [-60, 60], anchor=(1, 0)),
        clicking_button('achievementsButton', 'hudviews/button_achievements', [64, 64], [-144, 60], anchor=(1, 0)),
        clicking_button('maker', 'menus/maker', [120, 80], [90, 60], anchor=(0, 0)),
        settings,
    ])


def level_selection():
    plate = node('plate', [rect(anchoredPosition=[0, 20], sizeDelta=[200, 200]), image('menus/level_button')], [
        node('number', [rect(stretch=True), label('1', 72, color=[0.96, 0.83, 0.53, 1])]),
        node('lock', [rect(sizeDelta=[80, 96]), image('menus/lock', raycastTarget=False)], active=False),
        node('cross', [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-28, -34], sizeDelta=[40, 55]),
                       image('menus/cross', raycastTarget=False)], active=False),
    ])
    return node('LevelSelection', [
        rect(stretch=True),
        {'type': 'LevelSelectionView', 'm_backButton': 'back', 'm_playButton': 'play', 'm_nextButton': 'next',
         'm_lastButton': 'last', 'm_levelNumber': 'plate/number', 'm_cross': 'plate/cross', 'm_lock': 'plate/lock',
         'm_gameServicesButton': 'gameServices'},
    ], [
        node('heading', [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -70], sizeDelta=[600, 60]),
                         label('CHOOSE A LEVEL', 40, color=[0.96, 0.83, 0.53, 1])]),
        plate,
        clicking_button('last', 'menus/arrow_left', [60, 72], [-200, 20]),
        clicking_button('next', 'menus/arrow_right', [60, 72], [200, 20]),
        clicking_button('play', 'ui/button', [240, 76], [0, -170], first_focus=True, children=[
            node('label', [rect(stretch=True), label('PLAY', 40, color=[0.96, 0.83, 0.53, 1])])]),
        clicking_button('back', 'menus/arrow_left', [50, 60], [70, -60], anchor=(0, 1)),
        clicking_button('gameServices', 'menus/gear', [56, 56], [-60, -60], anchor=(1, 1),
                    extra=[{'type': 'GameServiceButton'}], active=False),
    ])


def end_game():
    # The dark before the flash is not empty: the last words fade in at once.
    words = {'Rise': [
        {'property': 'alpha', 'from': 0, 'to': 1, 'duration': 1.0, 'ease': 'Linear'},
        {'property': 'scale', 'from': 0.8, 'to': 1, 'duration': 1.0, 'ease': 'OutBack'},
        {'property': 'alpha', 'from': 1, 'to': 0, 'duration': 1.5, 'delay': 4.5, 'ease': 'Linear'}]}
    line = lambda name, value, size, y, color: node(name, [  # noqa: E731
        rect(anchoredPosition=[0, y], sizeDelta=[1000, size + 8]), label(value, size, color=color)])
    return node('EndGame', [
        rect(stretch=True), image('ui/overlay'),
        {'type': 'EndGameView', 'm_whiteOverlay': 'white', 'm_endScreen': 'end', 'm_exitButton': 'exit',
         'm_continuePrompt': 'prompt'},
    ], [
        node('words', [rect(sizeDelta=[1000, 200]), {'type': 'CanvasGroup', 'alpha': 0, 'blocksInput': False},
                       {'type': 'CanvasAnimator', 'states': words, 'autoPlay': 'Rise'}], [
            line('dawn', 'THE LAST CRYPT IS SEALED', 48, 30, [0.96, 0.83, 0.53, 1]),
            line('quiet', 'THE LONG NIGHT IS OVER', 28, -30, [0.72, 0.78, 0.9, 1])]),
        node('end', [rect(stretch=True), image('menus/the_end', raycastTarget=False)], active=False),
        node('white', [rect(stretch=True), {'type': 'CanvasGroup', 'alpha': 0}, image('menus/white', raycastTarget=False)]),
        # The whole screen leads out once the sequence has run.
        node('exit', [rect(stretch=True), image('menus/white', color=[1, 1, 1, 0]), {'type': 'Button', 'keyboardFocus': True}]),
        node('prompt', [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=[0, 56], sizeDelta=[1000, 40]),
                        image('ui/overlay', color=[0, 0, 0, 0.6], raycastTarget=False)], [
            node('label', [rect(stretch=True), label('CLICK, TAP OR PRESS ENTER TO RETURN TO THE MENU', 24,
                                                     color=[0.96, 0.83, 0.53, 1])])], active=False),
    ])


def london_to_egypt():
    """The coach rides out of the London night into the Egyptian dusk."""
    ride = {'Ride': [
        {'event': 'OnCutSceneStart', 'delay': 0.2},
        {'property': 'alpha', 'target': 'london', 'from': 1, 'to': 0, 'duration': 2.5, 'delay': 2.5, 'ease': 'Linear'},
        {'property': 'anchoredPosition', 'target': 'carriage', 'from': [-760, -200], 'to': [760, -200], 'duration': 7.5,
         'ease': 'Linear'},
        {'property': 'alpha', 'target': 'fade', 'from': 0, 'to': 1, 'duration': 1.0, 'delay': 7.0, 'ease': 'Linear'},
        {'event': 'OnCutSceneFadingOut', 'delay': 7.0}]}
    return node('LondonToEgyptTransition', [
        rect(stretch=True),
        {'type': 'LondonToEgyptTransition', 'm_animationTime': 8.0, 'm_skipButton': 'skip'},
        {'type': 'CanvasAnimator', 'states': ride, 'autoPlay': 'Ride'},
    ], [
        node('egypt', [rect(stretch=True), image('menus/egypt', raycastTarget=False)]),
        node('london', [rect(stretch=True), {'type': 'CanvasGroup'}, image('menus/london_night', raycastTarget=False)]),
        node('carriage', [rect(sizeDelta=[256, 128]), image('menus/carriage', raycastTarget=False)]),
        node('fade', [rect(stretch=True), {'type': 'CanvasGroup', 'alpha': 0}, image('ui/overlay', raycastTarget=False)]),
        clicking_button('skip', 'ui/button', [160, 56], [-110, 60], anchor=(1, 0), children=[
            node('label', [rect(stretch=True), label('SKIP', 26)])]),
    ])


def menu_templates():
    return {
        'Views/IntroScreen': intro_screen(),
        'Views/MainMenu': main_menu(),
        'Views/LevelSelection': level_selection(),
        'Views/EndGame': end_game(),
        'Views/LondonToEgyptTransition': london_to_egypt(),
        # the world behind the main menu and level selection
        'menus/MenuBackdrop': node('MenuBackdrop', [], [sprite_node('menus/london_night', sorting=-100)]),
    }
def text(value, size, color=LAMPLIGHT):
    return {'type': 'Text', 'text': value, 'size': size, 'color': color}


def hud_button(name, x, right=False):
    """A round button of the HUD's row; the arrows steer the hunter, so it takes no key focus."""
    corner = [1, 1] if right else [0, 1]
    return node(name, [rect(anchorMin=corner, anchorMax=corner, pivot=corner, anchoredPosition=[x, -16],
                            sizeDelta=[72, 72]),
                       image('hudviews/button_' + name.replace('Button', '')),
                       {'type': 'Button', 'keyboardFocus': False}])


def game_hud():
    """The HUD: pause and undo, always at hand in the top left corner; a row of the other buttons
    along the top that slides up out of sight while the hunter moves (the template keeps it slid
    away; opening slides it in); and the cross indicator in the top right corner, which the
    collected cross flies into."""
    controls = node('controls', [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 104])],
                    [hud_button('settingsButton', 16), hud_button('undoButton', 104)])
    row = node('buttonLayout', [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 100],
                                     sizeDelta=[0, 104])],
               [hud_button('achievementsButton', -128, True), hud_button('shareButton', -216, True),
                hud_button('trovaneButton', -304, True)])
    click = {'Click': [
        {'property': 'scale', 'from': 0.4, 'to': 1.5, 'duration': 0.45, 'ease': 'OutBack'},
        {'property': 'alpha', 'from': 1, 'to': 0, 'duration': 0.4, 'delay': 0.15, 'ease': 'Linear'}]}
    indicator = node('cross', [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-60, -56], sizeDelta=[80, 80]),
                               image('hudviews/cross_slot', raycastTarget=False),
                               {'type': 'Toggle', 'graphic': 'on', 'isOn': False}],
                     [node('on', [rect(sizeDelta=[48, 60]), image('hudviews/cross_on', raycastTarget=False)]),
                      node('gameCross', [rect(sizeDelta=[48, 60]), image('hudviews/cross_flying', raycastTarget=False)],
                           active=False),
                      node('click', [rect(sizeDelta=[96, 96]), image('hudviews/sparkle', raycastTarget=False),
                                     {'type': 'CanvasGroup', 'alpha': 0, 'blocksInput': False},
                                     {'type': 'CanvasAnimator', 'states': click}], active=False)])
    dead = node('deadArea', [rect(stretch=True), image('hudviews/dim', raycastTarget=False)])
    # the level's number and name over its intro, and the moment between its exit and the next level
    heading = lambda name, value, size, y, color=LAMPLIGHT: node(name, [  # noqa: E731
        rect(anchoredPosition=[0, y], sizeDelta=[900, size + 8]), text(value, size, color)])
    title_card = node('levelTitle', [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                          anchoredPosition=[0, -120], sizeDelta=[900, 120]),
                                     {'type': 'CanvasGroup', 'blocksInput': False}],
                      [node('plate', [rect(sizeDelta=[720, 120]),
                                      image('ui/overlay', color=[0.04, 0.03, 0.06, 0.7], raycastTarget=False)]),
                       heading('number', 'LEVEL 1', 28, 26, MOONLIGHT), heading('name', '', 48, -22)], active=False)
    # a tutorial sign's words, over its bubble; the game places it each frame
    caption = node('signCaption', [rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0.5, 0], sizeDelta=[400, 34]),
                                   image('ui/overlay', color=[0.08, 0.06, 0.1, 0.85], raycastTarget=False),
                                   {'type': 'CanvasGroup', 'blocksInput': False}],
                   [node('label', [rect(stretch=True), text('', 21, [0.97, 0.93, 0.82, 1])])], active=False)
    complete = node('levelComplete', [rect(anchoredPosition=[0, 150], sizeDelta=[900, 200]), {'type': 'CanvasGroup', 'alpha': 0, 'blocksInput': False}],
                    [node('plate', [rect(sizeDelta=[720, 170]),
                                    image('ui/overlay', color=[0.04, 0.03, 0.06, 0.75], raycastTarget=False)]),
                     heading('heading', 'LEVEL COMPLETE', 56, 30), heading('cross', 'CROSS TAKEN', 30, -36, MOONLIGHT)],
                    active=False)
    return node('GameHud', [
        rect(stretch=True),
        {'type': 'GameHud', 'm_settingsButton': 'controls/settingsButton', 'm_undoButton': 'controls/undoButton',
         'm_achievementsButton': 'buttonLayout/achievementsButton', 'm_shareButton': 'buttonLayout/shareButton',
         'm_trovaneButton': 'buttonLayout/trovaneButton', 'm_buttonLayout': 'buttonLayout', 'm_deadArea': 'deadArea',
         'm_cross': 'cross', 'm_gameCross': 'cross/gameCross', 'm_clickCross': 'cross/click',
         'm_levelTitle': 'levelTitle', 'm_levelNumber': 'levelTitle/number', 'm_levelName': 'levelTitle/name',
         'm_levelComplete': 'levelComplete', 'm_crossResult': 'levelComplete/cross',
         'm_signCaption': 'signCaption', 'm_signText': 'signCaption/label'},
    ], [dead, caption, title_card, complete, controls, row, indicator])


def menu_button(name, label, size, at, anchor=(0.5, 1)):
    return node(name, [rect(anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(anchor), anchoredPosition=at,
                            sizeDelta=size),
                       image('hudviews/menu_button', pixelScale=3), {'type': 'Button'}],
                [node('label', [rect(stretch=True), text(label, 28)])])


def menu_panel(size, children):
    crest = node('crest', [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], sizeDelta=[192, 48]),
                           image('hudviews/ironwork', raycastTarget=False)])
    return node('panel', [rect(sizeDelta=size), {'type': 'CanvasGroup'}, image('hudviews/panel', pixelScale=3)],
                [crest] + children)


def title(value, size=40):
    return node('title', [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -44],
                               sizeDelta=[520, 48]), text(value, size)])


def pause_menu():
    """The pause menu: a dimmed level behind a stone panel of five buttons; the hint's is for touch,
    where there is no H key."""
    buttons = [menu_button(n, label, [400, 72], [0, -116 - i * 88]) for i, (n, label) in enumerate(
        (('resumeButton', 'RESUME'), ('hintButton', 'HINT'), ('restartButton', 'RESTART LEVEL'),
         ('quitButton', 'LEVEL SELECT'), ('exitButton', 'MAIN MENU')))]
    return node('PauseMenu', [
        rect(stretch=True),
        {'type': 'PauseMenu', 'm_restartButton': 'panel/restartButton', 'm_quitButton': 'panel/quitButton',
         'm_resumeButton': 'panel/resumeButton', 'm_hintButton': 'panel/hintButton', 'm_exitButton': 'panel/exitButton',
         'm_background': 'backdrop', 'm_content': 'panel'},
    ], [node('backdrop', [rect(stretch=True), {'type': 'CanvasGroup'}, image('hudviews/dim')]),
        menu_panel([560, 592], [title('PAUSED')] + buttons)])


def heartbeat(beats=40, period=1.0):
    """A lub-dub every period: one pulse track after another, since a state plays once."""
    tracks = []
    for k in range(beats):
        t = k * period
        for to, duration, delay in ((1.16, 0.09, 0.0), (1.0, 0.14, 0.09), (1.1, 0.08, 0.23), (1.0, 0.3, 0.31)):
            tracks.append({'property': 'scale', 'to': to, 'duration': duration, 'delay': round(t + delay, 2),
                           'ease': 'OutQuad'})
    return tracks


def revive_menu():
    """The revive menu: the hunter's heart still beats over a blood-dark level; a video brings him back."""
    states = {'Idle': heartbeat(),
              'Disabled': [{'property': 'scale', 'to': 0.85, 'duration': 0.4, 'ease': 'OutQuad'},
                           {'property': 'alpha', 'to': 0.35, 'duration': 0.4, 'ease': 'Linear'}]}
    heart = node('heart', [rect(anchorMin=[0.5, 0.6], anchorMax=[0.5, 0.6], sizeDelta=[132, 120]),
                           image('hudviews/heart', raycastTarget=False), {'type': 'CanvasGroup', 'blocksInput': False},
                           {'type': 'CanvasAnimator', 'states': states}])
    label = lambda name, value, color: node(name, [  # noqa: E731
        rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, -62], sizeDelta=[560, 32]),
        text(value, 22, color)])
    return node('ReviveMenu', [
        rect(stretch=True),
        {'type': 'ReviveMenu', 'm_reviveButton': 'panel/reviveButton', 'm_quitButton': 'panel/quitButton',
         'm_background': 'backdrop', 'm_content': 'panel', 'm_heart': 'panel/heart',
         'm_continueLabel': 'panel/continueLabel', 'm_noAdsLabel': 'panel/noAdsLabel'},
    ], [node('backdrop', [rect(stretch=True), {'type': 'CanvasGroup'}, image('hudviews/dim_blood')]),
        menu_panel([600, 500], [
            title('YOU HAVE FALLEN', 36), heart,
            label('continueLabel', 'RISE AGAIN, ONE TURN BACK', LAMPLIGHT),
            label('noAdsLabel', 'NO VIDEO TO WATCH NOW', MOONLIGHT),
            menu_button('reviveButton', 'REVIVE', [240, 72], [-136, 40], (0.5, 0)),
            menu_button('quitButton', 'RESTART', [240, 72], [136, 40], (0.5, 0))])])


def hud_view_templates():
    return {'Views/GameHud': game_hud(), 'Views/PauseMenu': pause_menu(), 'Views/ReviveMenu': revive_menu()}


def all_templates():
    out = {}
    for k, v in tile_templates().items():
        out['tile/' + k] = v
    for k, v in entity_templates().items():
        out['entity/' + k] = v
    out.update(missile_templates())
    out.update(effect_templates())
    out.update(background_templates())
    out.update(ui_templates())
    out.update(menu_templates())
    out.update(hud_view_templates())
    import service_templates
    out.update(service_templates.templates())
    return out


# animation names the game code plays, per template and node ("sprite" is the entity's sprite child)
REQUIRED_ANIMATIONS = {
    'tile/WoodMC': {'sprite': ['idle', 'fire']},
    'tile/WaterMC': {'sprite': ['idle']},
    'tile/FireMC': {'sprite': ['idle']},
    'tile/ExitMC': {'sprite': ['idle'], 'lightParticles': ['idle'], 'flame0': ['idle'], 'flame1': ['idle']},
    'tile/CrossMC': {'sprite': ['IDLE']},
    'tile/SignMC': {'bubble': ['tut1', 'turn-based', 'tut2', 'tut3', 'quicksand']},
    'tile/DoorMC': {'sprite': ['DOOR_CLOSED', 'DOOR_CLOSED_STATIC', 'DOOR_OPEN_RIGHT', 'DOOR_OPEN_RIGHT_STATIC']},
    'tile/TrapDoorMC': {'sprite': ['OPEN', 'CLOSE']},
    'tile/PlateSwitchMC': {'sprite': ['OPEN', 'CLOSE']},
    'tile/StakeSwitchMC': {'sprite': ['OPEN', 'CLOSE']},
    'tile/HolyWaterJarMC': {'sprite': ['OPEN', 'CLOSE']},
    'tile/ReflectorMC': {'sprite': ['idle'], 'effect': ['explode']},
    'tile/SpawnerMC': {'sprite': ['OPEN', 'CLOSE', 'OPENED', 'CLOSED']},
    'entity/PlayerMC': {'sprite': ['INTRO', 'FINISH', 'DEATH', 'FALL', 'JUMP', 'IDLE0', 'IDLE1', 'WALK0', 'WALK1',
                                   'CLIMB0', 'CLIMB1', 'CLIMB_IDLE0', 'CLIMB_IDLE1']},
    'entity/SwapStatueMC': {'sprite': ['idle', 'break']},
    'entity/WalkerMC': {'sprite': ['IDLE', 'WALK', 'FALL', 'DEATH', 'DEATH_DIVE']},
    'entity/WerewolfMC': dict({'sprite': ['IDLE', 'MOVE', 'FALL', 'DEATH', 'DEATH_DIVE']},
                              **{'ghost%d' % i: ['IDLE', 'MOVE', 'FALL', 'DEATH_DIVE'] for i in range(3)}),
    'entity/ZombieMC': {'sprite': ['IDLE', 'MOVE', 'FALL', 'DEATH', 'DEATH_DIVE', 'REANIMATE_0', 'REANIMATE_1',
                                   'REANIMATE_2', 'REANIMATE_3']},
    'entity/AcidWalkerMC': {'sprite': ['idle', 'walk', 'FALL', 'death', 'deathDive']},
    'entity/GolemMC': {'sprite': ['idle', 'walk', 'blink']},
    'entity/FrankensteinMC': {'sprite': ['idle', 'walk', 'shock-prep', 'charge', 'shock', 'transition-idle',
                                         'death']},
    'entity/SkullBlockMC': {'sprite': ['IDLE_U_D', 'IDLE_R_L', 'SHOOT_U_D', 'SHOOT_R_L', 'READY_1_U_D', 'READY_2_U_D',
                                       'READY_1_R_L', 'READY_2_R_L']},
    'entity/QuicksandMC': {'sprite': ['idle']},
    'entity/HolyWaterMC': {'sprite': ['idle', 'splash']},
    'entity/GuillotineMC': {'sprite': ['idle']},
    'entity/BatMC': {'sprite': ['IDLE', 'DEATH']},
    'entity/GhostMC': {'sprite': ['IDLE']},
    'entity/SkeletonMC': {'sprite': ['idle', 'idle-nohead', 'pickup-head']},
    'entity/MummyMC': {'sprite': ['idle', 'death']},
    'entity/KingMummyMC': {'sprite': ['idle', 'idle2', 'idle3', 'teleport-1', 'teleport-2', 'teleport-in', 'death'],
                           'fire': ['idle']},
    'entity/ChaserMC': {'sprite': ['idle']},
    'entity/VampireBrideMC': {'sprite': ['idle2', 'death']},
    'playerMissile/StakeMC': {'sprite': ['IDLE', 'fire', 'PIN', 'PINNED', 'DEATH']},
    'enemyMissile/FireballMC': {'sprite': ['IDLE', 'fire', 'DEATH']},
    'effects/StakeThrowMC': {'sprite': ['idle']},
    'effects/AcidTileMC': {'sprite': ['drip']},
    'effects/FrankElectricMC': {'sprite': ['idle']},
    'effects/ChaserDeathMC': {'sprite': ['idle']},
}

# minimum frame counts the game relies on
MIN_FRAMES = {('PlayerMC', 'INTRO'): 4, ('PlayerMC', 'FINISH'): 11, ('WaterMC', 'idle'): 10,
              ('QuicksandMC', 'idle'): 10, ('ReflectorMC', 'idle'): 15,
              ('KingMummyMC', 'death'): 72}
