"""The rotation puzzle solved by play: the fewest turns from the start
colours to the goal, found by a breadth-first search from both ends (a
search from the start alone would have to look at tens of millions of
arrangements), then one press of each turn's button, waiting out the turn,
during which input is locked."""

from . import solver

TURN_MS = 200   # a turn's four tweens, with input locked
SETTLE_MS = 50  # input back before the next press


def turned(frames, group, back=False):
    """The colours after one turn of `group` (tile numbers, in turning
    order): each tile's colour moves to the next tile listed, the last
    tile's to the first; `back` turns the other way."""
    out = list(frames)
    n = len(group)
    for j, tile in enumerate(group):
        to = group[(j - 1) % n] if back else group[(j + 1) % n]
        out[to - 1] = frames[tile - 1]
    return tuple(out)


def turns(setup):
    """The buttons to press, in order, from the start frames to the goal;
    `searched` (the arrangements looked at) is kept on the function."""
    n = setup["tiles"]
    groups = setup["groups"]
    start = tuple(setup["startFrames"][1:n + 1])
    goal = tuple(setup["goalFrames"][1:n + 1])
    if start == goal:
        return []
    # Each side: arrangement -> (the arrangement before it, the button), layer by layer.
    sides = [{start: None}, {goal: None}]
    layers = [[start], [goal]]
    while layers[0] and layers[1]:
        side = 0 if len(layers[0]) <= len(layers[1]) else 1
        seen, other = sides[side], sides[1 - side]
        nxt, meets = [], []
        for frames in layers[side]:
            for k in range(1, len(groups)):
                after = turned(frames, groups[k], back=side == 1)
                if after in seen:
                    continue
                seen[after] = (frames, k)
                nxt.append(after)
                if after in other:
                    meets.append(after)
        layers[side] = nxt
        if meets:
            turns.searched = len(sides[0]) + len(sides[1])
            return min((_path(sides, m) for m in meets), key=len)
    raise ValueError("the rotation puzzle's goal cannot be reached from its start")


def _path(sides, meet):
    forward, at = [], meet
    while sides[0][at]:
        at, k = sides[0][at]
        forward.append(k)
    backward, at = [], meet
    while sides[1][at]:
        at, k = sides[1][at]
        backward.append(k)
    return forward[::-1] + backward


@solver("rotation")
def solve_rotation(play, entry):
    n = entry["puzzle"]
    for k in turns(entry["setup"]):
        play.script.tap(f"level.puzz{n}.n{k}")
        play.script.wait(TURN_MS + SETTLE_MS)
    # The solving turn's end leaves for the exit at once.
    play.script.wait(play.timing.nav)
