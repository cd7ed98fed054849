"""The fewest moves from a puzzle's start to its goal: a breadth-first
search over its layouts, for the solvers of puzzles played move by move."""

import collections


def fewest_moves(start, solved, moves_from, what="the puzzle"):
    """The moves, in order, that take `start` in the fewest to a layout for
    which solved(layout) holds; moves_from(layout) yields (move, the layout
    after it)."""
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        layout = queue.popleft()
        if solved(layout):
            out = []
            while came[layout]:
                layout, move = came[layout]
                out.append(move)
            return out[::-1]
        for move, after in moves_from(layout):
            if after not in came:
                came[after] = (layout, move)
                queue.append(after)
    raise ValueError(f"{what} has no way from its start to its goal")
