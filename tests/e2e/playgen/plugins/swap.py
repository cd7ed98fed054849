"""The adjacent-swap puzzle solved by play, each exchange made by pressing
two joined tiles one after the other (an exchange happens only when the
second is in the first's list).

Up to eight tiles the route is the fewest exchanges, found by a breadth-first
search over the tiles' frames. A larger board (4 by 4: 16! arrangements) is
laid tile by tile instead: a place whose loss leaves the places still to lay
joined is filled by walking a tile it accepts there, one exchange at a time,
through those places."""

import collections

from . import solver

EXCHANGE_MS = 500 + 150   # the two exchange tiles cross in 0.5 s
SOLVED_MS = 300 + 150     # a solved swap leaves for its exit 300 ms after the last exchange
SEARCHED = 8              # the most tiles whose arrangements are searched through


class Board:
    def __init__(self, setup):
        self.n = n = setup["tiles"]
        self.start = tuple(setup["startFrames"][1:n + 1])
        self.accepted = [set(row) for row in setup["accepted"][1:n + 1]]
        self.lists = [[]] + [[b for b in row if 1 <= b <= n] for row in setup["neighbours"][1:n + 1]]

    def solved(self, frames):
        return all(f in ok for f, ok in zip(frames, self.accepted))

    def press_order(self, a, b):
        """The two presses that exchange places a and b, or None when they are not joined."""
        if b in self.lists[a]:
            return a, b
        if a in self.lists[b]:
            return b, a
        return None


def exchanged(frames, a, b):
    out = list(frames)
    out[a - 1], out[b - 1] = out[b - 1], out[a - 1]
    return tuple(out)


def fewest_exchanges(board):
    moves = [(a, b) for a in range(1, board.n + 1) for b in board.lists[a]]
    came = {board.start: None}
    queue = collections.deque([board.start])
    while queue:
        state = queue.popleft()
        if board.solved(state):
            path = []
            while came[state]:
                state, move = came[state]
                path.append(move)
            return path[::-1]
        for a, b in moves:
            nxt = exchanged(state, a, b)
            if nxt not in came:
                came[nxt] = (state, (a, b))
                queue.append(nxt)
    raise _plan_error("the swap puzzle has no way from its start to its goal")


def joined(board, places):
    """Whether the places are joined to one another through themselves."""
    places = set(places)
    if not places:
        return True
    first = next(iter(places))
    seen, todo = {first}, [first]
    while todo:
        p = todo.pop()
        for q in range(1, board.n + 1):
            if q in places and q not in seen and board.press_order(p, q):
                seen.add(q)
                todo.append(q)
    return seen == places


def laid_tile_by_tile(board):
    frames, moves = board.start, []
    open_places = set(range(1, board.n + 1))
    while open_places:
        target = next((p for p in sorted(open_places) if joined(board, open_places - {p})), None)
        if target is None:
            raise _plan_error("the swap puzzle's places cannot be laid one by one")
        # The nearest open place holding a frame the target accepts, by a walk through open places.
        came = {target: None}
        queue, source = collections.deque([target]), None
        while queue:
            p = queue.popleft()
            if frames[p - 1] in board.accepted[target - 1]:
                source = p
                break
            for q in sorted(open_places):
                if q not in came and board.press_order(p, q):
                    came[q] = p
                    queue.append(q)
        if source is None:
            raise _plan_error(f"no open place holds a frame that place {target} accepts")
        p = source
        while came[p] is not None:
            q = came[p]
            moves.append(board.press_order(p, q))
            frames = exchanged(frames, p, q)
            p = q
        open_places.discard(target)
    return moves


def exchanges(setup):
    """The presses (first, second) that take the start to the goal."""
    board = Board(setup)
    return fewest_exchanges(board) if board.n <= SEARCHED else laid_tile_by_tile(board)


@solver("swap")
def solve_swap(play, entry):
    n = entry["puzzle"]
    moves = exchanges(entry["setup"])
    play.script.comment(f"zoom{n} by play: {len(moves)} exchanges.")
    for a, b in moves:
        play.script.tap(f"level.puzz{n}.a{a}")
        play.script.tap(f"level.puzz{n}.a{b}")
        play.script.wait(EXCHANGE_MS)
    play.script.expect("level.skip_btn", "visible", False)
    play.script.wait(SOLVED_MS)


def _plan_error(text):
    # The planner's error, imported late: the planner imports the plugins.
    from ..play import PlanError
    return PlanError(text)
