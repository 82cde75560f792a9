"""View templates of the game around the levels: the achievements screen, the about and privacy
panels, the short note after a share, and the weather over the menus' London night."""

from templates import LAMPLIGHT, MOONLIGHT, image, menu_button, menu_panel, node, rect, sprite_node, text, title

HEADING = [0.96, 0.83, 0.53, 1]
ROWS = 9


def backdrop():
    return node('backdrop', [rect(stretch=True), {'type': 'CanvasGroup'}, image('hudviews/dim')])


def close_button(width):
    return menu_button('closeButton', 'CLOSE', [220, 60], [0, 28], (0.5, 0))


def line(name, value, y, size=18, color=LAMPLIGHT, width=840):
    return node(name, [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, y], sizeDelta=[width, size + 8]),
                       text(value, size, color)])


def info_view(name, view_type, size, lines, link=None):
    """A stone panel of text lines with a close button and, optionally, a link button."""
    children = [title(lines[0], 34)]
    y = -112
    for i, (value, size_, color) in enumerate(lines[1:]):
        children.append(line('line%d' % i, value, y, size_, color))
        y -= size_ + 20
    children.append(close_button(size[0]))
    settings = {'type': view_type, 'm_closeButton': 'panel/closeButton', 'm_background': 'backdrop',
                'm_content': 'panel', 'm_url': ''}
    if link:
        children.append(menu_button('linkButton', link, [300, 60], [0, 100], (0.5, 0)))
        settings['m_linkButton'] = 'panel/linkButton'
    return node(name, [rect(stretch=True), settings], [backdrop(), menu_panel(size, children)])


def about():
    return info_view('About', 'AboutView', [960, 600], [
        'CRYPTVIGIL 2',
        ('VERSION {version}', 20, HEADING),
        ('A TURN-BASED PUZZLE GAME: EVERY MOVE CAN BE UNDONE.', 18, LAMPLIGHT),
        ('EVERY PICTURE IS DRAWN BY THE GAMES OWN ART TOOLS,', 18, LAMPLIGHT),
        ('EVERY SOUND AND TUNE MADE BY ITS OWN SYNTHESISER.', 18, LAMPLIGHT),
        ('NOTHING IN IT COMES FROM ELSEWHERE.', 18, LAMPLIGHT),
        ('YOUR SAVES LIVE IN', 18, MOONLIGHT),
        ('{saves}', 16, MOONLIGHT),
    ], link='THE MAKERS PAGE')


def privacy():
    return info_view('Privacy', 'PrivacyView', [1040, 640], [
        'PRIVACY',
        ('KEPT ON THIS MACHINE ONLY, IN', 18, HEADING),
        ('{saves}', 16, MOONLIGHT),
        ('YOUR PROGRESS: LEVELS OPENED, CROSSES, COUNTERS, ACHIEVEMENTS,', 16, LAMPLIGHT),
        ('THE MUSIC AND SOUND SWITCHES AND HOW OFTEN THE GAME STARTED.', 16, LAMPLIGHT),
        ('SENT: NOTHING. NO ACCOUNT, NO ADS, NO TRACKING.', 18, HEADING),
        ('ONLY IF AN AD-CONFIGURATION ADDRESS IS SET IN THE SETTINGS', 16, LAMPLIGHT),
        ('DOES THE GAME ASK THAT ADDRESS FOR ITS AD RULES', 16, LAMPLIGHT),
        ('(THE REQUEST CARRIES THE TIME). NONE IS SET UNLESS YOU SET ONE.', 16, LAMPLIGHT),
        ('SHARE ONLY COPIES A LINE OF TEXT TO YOUR CLIPBOARD.', 16, MOONLIGHT),
    ], link='THE FULL POLICY')


def achievement_row(i):
    y = -128 - i * 50
    return node('row%d' % i, [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, y], sizeDelta=[800, 48])], [
        node('earned', [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[24, 0], sizeDelta=[40, 52]),
                        image('services/medal', raycastTarget=False)], active=False),
        node('locked', [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[24, 0], sizeDelta=[40, 52]),
                        image('services/medal_locked', raycastTarget=False)]),
        node('name', [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[64, 10],
                           sizeDelta=[720, 24]), dict(text('', 20, HEADING), alignment='left')]),
        node('detail', [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[64, -13],
                             sizeDelta=[720, 18]), dict(text('', 14, MOONLIGHT), alignment='left')]),
    ])


def achievements():
    rows = node('rows', [rect(stretch=True)], [achievement_row(i) for i in range(ROWS)])
    return node('Achievements', [
        rect(stretch=True),
        {'type': 'AchievementsView', 'm_closeButton': 'panel/closeButton', 'm_background': 'backdrop',
         'm_content': 'panel', 'm_rows': 'panel/rows'},
    ], [backdrop(), menu_panel([880, 690], [title('ACHIEVEMENTS', 34), rows, close_button(880)])])


def note():
    """The note after a share: a small plate low on the screen that fades in and out by itself."""
    states = {'Show': [
        {'property': 'alpha', 'from': 0, 'to': 1, 'duration': 0.2, 'ease': 'Linear'},
        {'property': 'alpha', 'from': 1, 'to': 0, 'duration': 0.4, 'delay': 1.3, 'ease': 'Linear'}]}
    return node('Popup', [rect(stretch=True), {'type': 'NoteView'}], [
        node('plate', [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=[0, 90], sizeDelta=[720, 64]),
                       {'type': 'CanvasGroup', 'alpha': 0, 'blocksInput': False},
                       image('hudviews/panel', pixelScale=3, raycastTarget=False),
                       {'type': 'CanvasAnimator', 'states': states, 'autoPlay': 'Show'}],
             [node('label', [rect(stretch=True), text('SHARE TEXT COPIED TO THE CLIPBOARD', 20)])])])


def weather():
    """The weather over the menus' London night, in the backdrop picture's units (10 x 5.625): a
    cloud band drifting along the top, the glow of the moon, rain, and a bolt that strikes."""
    clouds = node('clouds', [{'type': 'CloudGUI'}], [sprite_node('bg/victorian_clouds', sorting=-95, drawMode='tiled',
                                                                size=[10.5, 1.4])], position=[0, 2.2])
    glow = node('glow', [{'type': 'Glow', 'toAlphaValue': 0.55, 'fromAlphaValue': 0.9, 'totalFrames': 60,
                          'midFrame': 32}], [sprite_node('fx/glow', sorting=-97)], position=[3.98, 1.9])
    rain = node('rain', [{'type': 'Rain', 'm_speed': [-0.12, -1.6]}], [sprite_node('fx/rain', sorting=-90,
                                                                                  drawMode='tiled', size=[10.5, 6])])
    bolt = node('lightning', [{'type': 'LighteningGUI'}], [sprite_node('weather/none', 'LightningMC', sorting=-96,
                                                                       auto=True)])
    # The title screen keeps to what changes seldom; the glow and the rain move every frame.
    return {'menus/MenuWeather': node('MenuWeather', [], [clouds, bolt]),
            'menus/MenuRain': node('MenuRain', [], [glow, rain])}


def templates():
    out = {'Views/Achievements': achievements(), 'Views/About': about(), 'Views/Privacy': privacy(),
           'Views/Popup': note()}
    out.update(weather())
    return out
