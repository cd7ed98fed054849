"""The slide puzzle solved by play: the fewest moves, found by a
breadth-first search over the places' frames. A tap on a tile slides it into
the first empty place of its neighbour list."""

import collections

from . import solver

EMPTY = 9
MOVE_MS = 500 + 100 + 150  # the 0.5 s slide, then the solved test 100 ms later


def shortest_moves(setup):
    """The places to tap, in order, that take the start to the goal."""
    n = setup["tiles"]
    start = tuple(setup["startFrames"][1:n + 1])
    goal = tuple(setup["goalFrames"][1:n + 1])
    neighbours = [None] + [list(row) for row in setup["neighbours"][1:n + 1]]

    came = {start: None}
    queue = collections.deque([start])
    while queue:
        state = queue.popleft()
        if state == goal:
            path = []
            while came[state]:
                state, move = came[state]
                path.append(move)
            return path[::-1]
        for p in range(1, n + 1):
            if state[p - 1] == EMPTY:
                continue
            to = next((q for q in neighbours[p] if 1 <= q <= n and state[q - 1] == EMPTY), None)
            if to is None:
                continue
            nxt = list(state)
            nxt[p - 1], nxt[to - 1] = nxt[to - 1], nxt[p - 1]
            nxt = tuple(nxt)
            if nxt not in came:
                came[nxt] = (state, p)
                queue.append(nxt)
    raise _plan_error("the slide puzzle has no way from its start to its goal")


@solver("slide")
def solve_slide(play, entry):
    n = entry["puzzle"]
    view = f"zoom{n}"
    moves = shortest_moves(entry["setup"])
    play.script.comment(f"{view} by play: {len(moves)} moves.")
    for p in moves:
        # A tile's picture may be a masked part of a larger one, which widens its box: the tap goes
        # to the tile's centre, its origin.
        x, y = play.art.origin(view, f"puzz{n}.q{p}")
        play.script.command("tapat", round(x), round(y))
        play.script.wait(MOVE_MS)


def _plan_error(text):
    # The planner's error, imported late: the planner imports the plugins.
    from ..play import PlanError
    return PlanError(text)
