"""The token-exchange puzzle solved by play: the fewest one-step moves from
the start layout to the goal, found by a breadth-first search over the
puzzle's own tables.

A move takes a token to an empty neighbour of its node. It is tapped as a
player does it: a tap on the token, unless it is the token selected already
(a moved token stays selected), then a tap on the empty node. Each move's
two tweens run with input locked; the solved test follows the last one at
once and leaves for the exit's label.
"""

from . import solver
from ..search import fewest_moves

EMPTY = 3       # the frame of an empty node
MOVE_MS = 200   # a move's two tweens, with input locked


def moves(setup):
    """The moves (from node, to node), in order, from the start frames to the goal."""
    n = setup["nodes"]
    links = setup["neighbours"]

    def moves_from(frames):
        for a in range(1, n + 1):
            if frames[a - 1] == EMPTY:
                continue
            for b in links[a]:
                if frames[b - 1] == EMPTY:
                    after = list(frames)
                    after[a - 1], after[b - 1] = EMPTY, frames[a - 1]
                    yield (a, b), tuple(after)

    goal = tuple(setup["goalFrames"][1:n + 1])
    return fewest_moves(tuple(setup["startFrames"][1:n + 1]), lambda frames: frames == goal, moves_from,
                        "the token puzzle")


def taps(setup):
    """The nodes each move taps, move by move: its token only when that is
    not the one selected, then the empty node."""
    out, selected = [], None
    for a, b in moves(setup):
        out.append([b] if a == selected else [a, b])
        selected = b
    return out


@solver("token")
def solve_token(play, entry):
    n = entry["puzzle"]
    s = play.script
    for move in taps(entry["setup"]):
        for node in move:
            s.tap(f"level.puzz{n}.i{node}")
        s.wait(MOVE_MS + play.timing.margin)
    s.wait(play.timing.nav)
