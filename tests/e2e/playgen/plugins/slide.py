"""The slide puzzle solved by play: the fewest taps from the start layout to
the goal, found by a breadth-first search over the puzzle's own tables.

A tap on place k slides its picture into the first place of k's neighbour
list that shows the empty frame (only k's list is read); the goal compares
frames only, place by place.
"""

import collections

from . import solver

EMPTY = 9        # the empty place's frame
SLIDE_MS = 500   # a move's two slides, with input locked
TEST_MS = 100    # the solved test after a move


def moves(setup):
    """The places to tap, in order, from the start frames to the goal."""
    n = setup["tiles"]
    start = tuple(setup["startFrames"][1:n + 1])
    goal = tuple(setup["goalFrames"][1:n + 1])
    lists = setup["neighbours"]
    seen = {start: None}
    queue = collections.deque([start])
    while queue:
        frames = queue.popleft()
        if frames == goal:
            break
        for k in range(1, n + 1):
            if frames[k - 1] == EMPTY:
                continue
            empty = next((p for p in lists[k] if frames[p - 1] == EMPTY), None)
            if empty is None:
                continue
            after = list(frames)
            after[empty - 1], after[k - 1] = after[k - 1], EMPTY
            after = tuple(after)
            if after not in seen:
                seen[after] = (frames, k)
                queue.append(after)
    if goal not in seen:
        raise ValueError("the slide puzzle's goal cannot be reached from its start")
    taps = []
    at = goal
    while seen[at]:
        at, k = seen[at]
        taps.append(k)
    return taps[::-1]


@solver("slide")
def solve_slide(play, entry):
    n = entry["puzzle"]
    s = play.script
    for k in moves(entry["setup"]):
        s.tap(f"level.puzz{n}.q{k}")
        s.wait(SLIDE_MS + play.timing.margin)
    # The last move's test finds the goal and leaves for the door.
    s.wait(TEST_MS + play.timing.nav)
