"""The adjacent-swap puzzle solved by play: a path through every cell along
the neighbour table, found by a small search, and a bubble sort of the
pictures along it; each exchange of two cells that are neighbours on the
path is a press on the one and then the other."""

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


def exchanges(setup):
    """The exchanges (selected cell, pressed cell) that bring every cell to
    the first picture it accepts."""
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
    # The solving exchange took the skip and the reset at once.
    play.script.expect("level.skip_btn", "visible", False)
    play.script.expect("level.reset_btn", "visible", False)
    play.script.wait(SOLVED_MS + play.timing.margin)
