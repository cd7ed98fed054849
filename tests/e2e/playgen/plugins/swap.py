"""The adjacent-swap puzzle solved by play: a bubble sort along a snake path
through the puzzle's neighbour table.

The path visits every tile once, each step between neighbours, so two tiles
next to each other on it may always be exchanged: the first pressed (the
selected tile's list is the one read), then the second. Bubbling each
picture along the path to the tile that accepts it solves any layout.
"""

from . import solver

EXCHANGE_MS = 500  # the two exchange tiles' crossing, under the cover
SOLVED_MS = 300    # from the solving exchange to the puzzle's exit


def snake(neighbours, tiles):
    """A path through all tiles, each step to a neighbour, found depth first
    from tile 1 (the neighbour lists in their order)."""
    def extend(path):
        if len(path) == tiles:
            return path
        for nxt in neighbours[path[-1]]:
            if nxt not in path and path[-1] in neighbours[nxt]:
                found = extend(path + [nxt])
                if found:
                    return found
        return None
    path = extend([1])
    if not path:
        raise ValueError("the swap puzzle's table has no path through every tile")
    return path


def exchanges(setup):
    """The pairs (selected, pressed) in order, from the start frames to the
    accepted ones."""
    tiles = setup["tiles"]
    path = snake(setup["neighbours"], tiles)
    frame = {t: setup["startFrames"][t] for t in range(1, tiles + 1)}
    # The place along the path where each frame is accepted.
    rank = {}
    for i, t in enumerate(path):
        for f in setup["accepted"][t]:
            rank.setdefault(f, i)
    out = []
    for end in range(len(path) - 1, 0, -1):
        for i in range(end):
            a, b = path[i], path[i + 1]
            if rank[frame[a]] > rank[frame[b]]:
                frame[a], frame[b] = frame[b], frame[a]
                out.append((a, b))
    return out


@solver("swap")
def solve_swap(play, entry):
    n = entry["puzzle"]
    s = play.script
    pairs = exchanges(entry["setup"])
    for k, (a, b) in enumerate(pairs):
        s.tap(f"level.puzz{n}.a{a}")
        s.tap(f"level.puzz{n}.a{b}")
        s.wait(EXCHANGE_MS + play.timing.margin)
        if k == len(pairs) - 1:
            # The solving exchange takes the skip and the reset at once.
            s.expect("level.skip_btn", "visible", False)
            s.expect("level.reset_btn", "visible", False)
    s.wait(SOLVED_MS + play.timing.nav)
