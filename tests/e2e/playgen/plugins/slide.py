"""The slide puzzle solved by play: the fewest taps from the start layout to
the goal, found by a breadth-first search over the puzzle's own tables.

A tap on place k slides its picture into the first place of k's neighbour
list that shows the empty frame (only k's list is read); the goal compares
frames only, place by place.
"""

from . import solver
from ..search import fewest_moves

EMPTY = 9        # the empty place's frame
SLIDE_MS = 500   # a move's two slides, with input locked
TEST_MS = 100    # the solved test after a move


def moves(setup):
    """The places to tap, in order, from the start frames to the goal."""
    n = setup["tiles"]
    lists = setup["neighbours"]

    def moves_from(frames):
        for k in range(1, n + 1):
            if frames[k - 1] == EMPTY:
                continue
            empty = next((p for p in lists[k] if frames[p - 1] == EMPTY), None)
            if empty is None:
                continue
            after = list(frames)
            after[empty - 1], after[k - 1] = after[k - 1], EMPTY
            yield k, tuple(after)

    goal = tuple(setup["goalFrames"][1:n + 1])
    return fewest_moves(tuple(setup["startFrames"][1:n + 1]), lambda frames: frames == goal, moves_from,
                        "the slide puzzle")


@solver("slide")
def solve_slide(play, entry):
    n = entry["puzzle"]
    s = play.script
    for k in moves(entry["setup"]):
        s.tap(f"level.puzz{n}.q{k}")
        s.wait(SLIDE_MS + play.timing.margin)
    # The last move's test finds the goal and leaves for the door.
    s.wait(TEST_MS + play.timing.nav)
