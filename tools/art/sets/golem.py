"""The golem: a hulking stone body with glowing eyes. Faces LEFT. It blinks while watched."""

from pixel import palette, hexc
from sets.common import blank, finish, stamp

SHEET = 'golem'
ASSET = 'GolemMC'

PAL = palette({
    's': '#7c7a8a', 'S': '#a6a4b4', 'd': '#52505e', 'D': '#3a3846', 'k': '#2a2834',
    'e': '#7af4ff', 'E': '#e0ffff', 'm': '#5c8a4a',                   # eye glow, moss
})

HEAD = """
..SSSSSS.
.SsssssSd
.seEsseEd
.ssssssdd
.sdkkkkdd
..ddddd
"""

BODY = """
....SSSSSSSSSS
..SSSsssssssssdd
.SSsssssssssssddd
SSsssmmssssssdddd
SsssssmssssssdddD
Sssssssdssssdddd
SssssssdssssddDD
.sssssddsssdddD
.sssssdsssssddD
..ssssdssssddD
..dddddddddddD
"""


def figure(step=0, bob=0, eyes='open', arm=0):
    c = blank()
    # stumpy legs
    for i, (x, lift) in enumerate(((9, max(0, step)), (17, max(0, -step)))):
        col = PAL['d'] if i == 0 else PAL['s']
        c.rect(x, 24 - lift, 6, 6, col)
        c.rect(x - 1, 28 - lift, 8, 3, PAL['d'] if i == 0 else PAL['S'])
    u = blank()
    stamp(u, BODY, PAL, 7, 12)
    stamp(u, HEAD, PAL, 4, 6)
    # long stone arm hanging forward, fist near the floor
    u.rect(5, 15 + arm, 5, 9, PAL['S'])
    u.rect(4, 23 + arm, 7, 5, PAL['s'])
    u.rect(4, 27 + arm, 7, 1, PAL['d'])
    u.set(6, 18 + arm, PAL['d'])
    u.set(8, 21 + arm, PAL['d'])
    if eyes == 'closed':
        u.rect(6, 8, 2, 1, PAL['d'])
        u.rect(10, 8, 2, 1, PAL['d'])
    elif eyes == 'half':
        u.rect(6, 8, 2, 1, PAL['e'])
        u.rect(10, 8, 2, 1, PAL['e'])
    elif eyes == 'bright':
        for x in (6, 10):
            u.rect(x, 8, 2, 1, PAL['E'])
            u.set(x - 1, 8, hexc('#7af4ff', 140))
    c.blit(u, 0, bob)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    idle = [spr('idle_%d' % i, finish(figure(0, 0, e)))
            for i, e in enumerate(['open', 'bright', 'bright', 'open'])]
    art.anim(ASSET, 'idle', idle, time=0.2)
    walk = [spr('walk_%d' % i, finish(figure(s, b, 'bright', a)))
            for i, (s, b, a) in enumerate([(2, 0, 0), (0, 1, 1), (-2, 0, 0), (0, 1, -1)])]
    art.anim(ASSET, 'walk', walk, time=0.06)
    blink = [spr('blink_%d' % i, finish(figure(0, 0, e)))
             for i, e in enumerate(['open', 'half', 'closed', 'closed', 'half', 'open'])]
    art.anim(ASSET, 'blink', [(blink[0], 0.5)] + [(b, 0.06) for b in blink[1:]], loop='LOOPTOSTART')
