"""The slide puzzle solved by play: a route from the start layout to the goal,
over the puzzle's own tables.

A tap on place k slides its picture into the first place of k's neighbour
list that shows the empty frame (only k's list is read); the goal compares
frames only, place by place, so places that want the same picture take
either tile that shows it.

Where the arrangements are few enough to go through (nine places: 9!), a
breadth-first search finds the fewest taps. Beyond that (level 16's ring of
seventeen places holds some 10^12) a weighted best-first search ranks an
arrangement by the taps made so far plus twice the sum, over the pictures,
of each one's distance along the joins to the nearest place that wants it.
The doubled estimate overrates the taps left, so that route is not always
the fewest, but it is found among a few thousand arrangements: 45 taps on
the ring after some 1400, where the fewest are 37.
"""

import collections
import heapq
import math

from . import solver
from ..search import fewest_moves

EMPTY = 9        # the empty place's frame
SLIDE_MS = 500   # a move's two slides, with input locked
TEST_MS = 100    # the solved test after a move
WEIGHT = 2       # how much the estimate of the taps left counts
LIMIT = 200000   # the most arrangements the best-first search looks at before it gives up
EXHAUSTIVE = 400000  # the most arrangements a breadth-first search goes through


def taps_from(frames, lists):
    """Each tap that moves a picture, with the frames it leaves."""
    for k in range(1, len(frames) + 1):
        if frames[k - 1] == EMPTY:
            continue
        empty = next((p for p in lists[k] if frames[p - 1] == EMPTY), None)
        if empty is None:
            continue
        after = list(frames)
        after[empty - 1], after[k - 1] = after[k - 1], EMPTY
        yield k, tuple(after)


def arrangements(setup):
    """How many ways the start's frames can lie on the places."""
    frames = setup["startFrames"][1:setup["tiles"] + 1]
    count = math.factorial(len(frames))
    for f in set(frames):
        count //= math.factorial(frames.count(f))
    return count


def distances(setup):
    """For each picture, the fewest joins from every place to a place that wants it."""
    n = setup["tiles"]
    both = [set() for _ in range(n + 1)]
    for a in range(1, n + 1):
        for b in setup["neighbours"][a]:
            if 1 <= b <= n:
                both[a].add(b)
                both[b].add(a)
    goal = setup["goalFrames"]
    out = {}
    for f in set(goal[1:n + 1]) - {EMPTY}:
        far = {p: 0 for p in range(1, n + 1) if goal[p] == f}
        queue = collections.deque(far)
        while queue:
            p = queue.popleft()
            for q in both[p]:
                if q not in far:
                    far[q] = far[p] + 1
                    queue.append(q)
        out[f] = far
    return out


def best_first(start, goal, setup):
    """A route of taps found by the weighted best-first search."""
    far = distances(setup)

    def estimate(frames):
        return WEIGHT * sum(far[f][p] for p, f in enumerate(frames, 1) if f != EMPTY)

    came = {start: None}
    taps = {start: 0}
    queue = [(estimate(start), 0, start)]
    order = 0
    while queue and len(came) <= LIMIT:
        _, _, frames = heapq.heappop(queue)
        if frames == goal:
            route = []
            while came[frames]:
                frames, k = came[frames]
                route.append(k)
            return route[::-1]
        for k, after in taps_from(frames, setup["neighbours"]):
            g = taps[frames] + 1
            if after not in taps or g < taps[after]:
                taps[after] = g
                came[after] = (frames, k)
                order += 1
                # Among equal ranks the newest first: the search follows the route it is on.
                heapq.heappush(queue, (g + estimate(after), -order, after))
    raise ValueError("the slide puzzle's goal is not reached from its start")


def moves(setup):
    """The places to tap, in order, from the start frames to the goal."""
    n = setup["tiles"]
    start = tuple(setup["startFrames"][1:n + 1])
    goal = tuple(setup["goalFrames"][1:n + 1])
    if arrangements(setup) > EXHAUSTIVE:
        return best_first(start, goal, setup)
    return fewest_moves(start, lambda frames: frames == goal, lambda frames: taps_from(frames, setup["neighbours"]),
                        "the slide puzzle")


@solver("slide")
def solve_slide(play, entry):
    n = entry["puzzle"]
    s = play.script
    route = moves(entry["setup"])
    s.comment(f"zoom{n} by play: {len(route)} moves.")
    for k in route:
        s.tap(f"level.puzz{n}.q{k}")
        s.wait(SLIDE_MS + play.timing.margin)
    # The last move's test finds the goal and leaves for the door.
    s.wait(TEST_MS + play.timing.nav)
