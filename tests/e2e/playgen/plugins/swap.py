"""The adjacent-swap puzzle solved by play; each exchange of two cells is a
press on the one and then the other (an exchange happens only when the
second is in the first's list).

Up to nine cells the route is the fewest exchanges, found by a
breadth-first search over the arrangements (the five-tile tree: 4 among
120; the nine-tile square: 4, found within 9! = 362,880 long before the
search runs out), which also serves a board that no path runs through, as
a tree with three leaves. A larger board (4 by 4: 16! arrangements) is laid
place by place, in the order of the places: each place's picture is brought
to it along the shortest way through the places not yet laid, one exchange
of neighbours at a time, so that no laid place moves again (on the 4 by 4
grid the places still to lay stay joined). Where that way is cut, a path
through every cell and a bubble sort of the pictures along it serve."""

import collections

from . import solver
from ..search import fewest_moves

SWAP_MS = 500     # an exchange's two tweens
SOLVED_MS = 300   # from the solving exchange to the return
SEARCHED = 9      # the most cells whose arrangements are searched through


def fewest_exchanges(setup):
    """The fewest exchanges (selected cell, pressed cell) from the start to a
    layout where every cell shows a picture it accepts."""
    n = setup["tiles"]
    accepted = [set(row) for row in setup["accepted"][1:n + 1]]
    moves = [(a, b) for a in range(1, n + 1) for b in setup["neighbours"][a] if 1 <= b <= n]

    def moves_from(state):
        for a, b in moves:
            after = list(state)
            after[a - 1], after[b - 1] = after[b - 1], after[a - 1]
            yield (a, b), tuple(after)

    return fewest_moves(tuple(setup["startFrames"][1:n + 1]),
                        lambda state: all(f in ok for f, ok in zip(state, accepted)), moves_from, "the swap puzzle")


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


def laid_place_by_place(setup):
    """The exchanges that lay places 1, 2, ... in turn, each with the first
    picture it accepts brought along the shortest way through the places not
    yet laid; None when a picture finds no such way."""
    n = setup["tiles"]
    lists = setup["neighbours"]
    joined = [set() for _ in range(n + 1)]
    for a in range(1, n + 1):
        for b in lists[a]:
            if 1 <= b <= n:
                joined[a].add(b)
                joined[b].add(a)
    shows = list(setup["startFrames"][:n + 1])
    laid = set()
    out = []
    for place in range(1, n + 1):
        want = setup["accepted"][place][0]
        came = {place: None}
        queue = collections.deque([place])
        source = None
        while queue:
            cell = queue.popleft()
            if shows[cell] == want:
                source = cell
                break
            for nxt in sorted(joined[cell]):
                if nxt not in came and nxt not in laid:
                    came[nxt] = cell
                    queue.append(nxt)
        if source is None:
            return None
        # Back along the way from the picture to its place, one exchange a step.
        cell = source
        while came[cell] is not None:
            nxt = came[cell]
            out.append((cell, nxt) if nxt in lists[cell] else (nxt, cell))
            shows[cell], shows[nxt] = shows[nxt], shows[cell]
            cell = nxt
        laid.add(place)
    return out


def exchanges(setup):
    """The exchanges (selected cell, pressed cell) that solve the puzzle."""
    if setup["tiles"] <= SEARCHED:
        return fewest_exchanges(setup)
    laid = laid_place_by_place(setup)
    return laid if laid is not None else sorted_along_a_path(setup)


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
