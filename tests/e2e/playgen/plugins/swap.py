"""The adjacent-swap puzzle solved by play; each exchange of two cells is a
press on the one and then the other (an exchange happens only when the
second is in the first's list).

Up to eight cells the route is the fewest exchanges, found by a
breadth-first search over the arrangements (the five-tile tree: 4 among
120), which also serves a board that no path runs through, as a tree with
three leaves. A larger board (4 by 4: 16! arrangements) takes a path
through every cell along the neighbour table, found by a small search, and
a bubble sort of the pictures along it."""

import collections

from . import solver

SWAP_MS = 500     # an exchange's two tweens
SOLVED_MS = 300   # from the solving exchange to the return
SEARCHED = 8      # the most cells whose arrangements are searched through


def fewest_exchanges(setup):
    """The fewest exchanges (selected cell, pressed cell) from the start to a
    layout where every cell shows a picture it accepts."""
    n = setup["tiles"]
    start = tuple(setup["startFrames"][1:n + 1])
    accepted = [set(row) for row in setup["accepted"][1:n + 1]]
    moves = [(a, b) for a in range(1, n + 1) for b in setup["neighbours"][a] if 1 <= b <= n]
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        state = queue.popleft()
        if all(f in ok for f, ok in zip(state, accepted)):
            path = []
            while came[state]:
                state, move = came[state]
                path.append(move)
            return path[::-1]
        for a, b in moves:
            nxt = list(state)
            nxt[a - 1], nxt[b - 1] = nxt[b - 1], nxt[a - 1]
            nxt = tuple(nxt)
            if nxt not in came:
                came[nxt] = (state, (a, b))
                queue.append(nxt)
    raise ValueError("the swap puzzle has no way from its start to its goal")


def cell_path(neighbours):
    """A path that visits every cell once, each step between neighbours
    (neighbours: row 0 a placeholder, row k the cells that cell k may
    exchange with)."""
    cells = len(neighbours) - 1

    def extend(path, seen):
        if len(path) == cells:
            return path
        for nxt in neighbours[path[-1]]:
            if nxt not in seen:
                found = extend(path + [nxt], seen | {nxt})
                if found:
                    return found
        return None

    for start in range(1, cells + 1):
        found = extend([start], {start})
        if found:
            return found
    raise ValueError("no path visits every cell")


def sorted_along_a_path(setup):
    """The exchanges that bring every cell to the first picture it accepts,
    by a bubble sort along a path through every cell."""
    path = cell_path(setup["neighbours"])
    goal = {cell: setup["accepted"][cell][0] for cell in path}
    place = {goal[cell]: k for k, cell in enumerate(path)}  # where on the path each picture belongs
    shows = {cell: setup["startFrames"][cell] for cell in path}
    out = []
    for i in range(len(path)):
        for j in range(len(path) - 1 - i):
            a, b = path[j], path[j + 1]
            if place[shows[a]] > place[shows[b]]:
                shows[a], shows[b] = shows[b], shows[a]
                out.append((a, b))
    return out


def exchanges(setup):
    """The exchanges (selected cell, pressed cell) that solve the puzzle."""
    return fewest_exchanges(setup) if setup["tiles"] <= SEARCHED else sorted_along_a_path(setup)


@solver("swap")
def solve_swap(play, entry):
    n = entry["puzzle"]
    view = f"zoom{n}"

    def press(cell):
        # A tile's picture is a masked part of a larger one, which widens its
        # box: the press goes to the tile's centre, its origin.
        x, y = play.art.origin(view, f"puzz{n}.a{cell}")
        play.script.command("tapat", round(x), round(y))

    moves = exchanges(entry["setup"])
    play.script.comment(f"{view} by play: {len(moves)} exchanges.")
    for a, b in moves:
        press(a)
        press(b)
        play.script.wait(SWAP_MS + play.timing.short)
    # The solving exchange took the skip and the reset at once.
    play.script.expect("level.skip_btn", "visible", False)
    play.script.expect("level.reset_btn", "visible", False)
    play.script.wait(SOLVED_MS + play.timing.margin)
