"""The adjacent-swap puzzle solved by play. On a board whose arrangements
a breadth-first search can go through (nine tiles), the fewest exchanges
that reach a layout the goal test accepts; on a larger one, a path through
every cell along the neighbour table, found by a small search, and a bubble
sort of the pictures along it. Each exchange is a press on the one cell and
then the other, the first pressed being the one whose list holds the
second."""

import collections
import math

from . import solver

SWAP_MS = 500     # an exchange's two tweens
SOLVED_MS = 300   # from the solving exchange to the return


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


# Up to this many arrangements the search looks at them all (9! is 362,880).
SEARCHED_AT_MOST = 400_000


def exchanges(setup):
    """The exchanges (selected cell, pressed cell) that bring every cell to
    a picture it accepts: the fewest where the board is small enough to
    search, else by sorting along a path."""
    if math.factorial(setup["tiles"]) <= SEARCHED_AT_MOST:
        return fewest_exchanges(setup)
    return path_sort(setup)


def fewest_exchanges(setup):
    n, lists, accepted = setup["tiles"], setup["neighbours"], setup["accepted"]
    start = tuple(setup["startFrames"][1:n + 1])

    def passes(shows):
        return all(shows[c - 1] in accepted[c] for c in range(1, n + 1))

    seen = {start: None}
    queue = collections.deque([start])
    while queue:
        shows = queue.popleft()
        if passes(shows):
            out = []
            while seen[shows]:
                shows, move = seen[shows]
                out.append(move)
            return out[::-1]
        for a in range(1, n + 1):
            for b in lists[a]:
                after = list(shows)
                after[a - 1], after[b - 1] = shows[b - 1], shows[a - 1]
                after = tuple(after)
                if after not in seen:
                    seen[after] = (shows, (a, b))
                    queue.append(after)
    raise ValueError("no exchanges reach a layout the swap puzzle's test accepts")


def path_sort(setup):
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


@solver("swap")
def solve_swap(play, entry):
    n = entry["puzzle"]
    view = f"zoom{n}"

    def press(cell):
        # A tile's picture is a masked part of a larger one, which widens its
        # box: the press goes to the tile's centre, its origin.
        x, y = play.art.origin(view, f"puzz{n}.a{cell}")
        play.script.command("tapat", round(x), round(y))

    for a, b in exchanges(entry["setup"]):
        press(a)
        press(b)
        play.script.wait(SWAP_MS + play.timing.short)
    play.script.wait(SOLVED_MS + play.timing.margin)
