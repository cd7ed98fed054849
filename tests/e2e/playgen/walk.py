"""The shortest way between a level's scenes, for a model of a game that
knows where the player stands (`at`) and what moves lead on from there.

A model that walks provides:
- moves(): from the scene `at`, pairs of (the label a move leads to, the
  move), the moves being whatever its move() makes;
- move(move): makes one move in its script and stands where it leads;
- is_close_up(label): a close-up leads back only to where it was opened,
  which is known for the one open now alone;
- lands_at(target, move), optionally: where a move to `target` ends up once
  the scene's own scripts have acted (a door that leads on); the target
  itself unless told otherwise.
"""

import collections


class PlanError(Exception):
    """No route: a step's needs are never met, or a scene cannot be reached."""


class Walk:
    def lands_at(self, target, move):
        return target

    def route(self):
        """The shortest way to every scene reachable from here: label -> moves."""
        seen = {self.at: []}
        queue = collections.deque([self.at])
        saved = self.at
        try:
            while queue:
                here = queue.popleft()
                if self.is_close_up(here) and here != saved:
                    continue
                self.at = here
                for target, move in self.moves():
                    land = self.lands_at(target, move)
                    if land not in seen:
                        seen[land] = seen[here] + [move]
                        queue.append(land)
        finally:
            self.at = saved
        return seen

    def walk_to(self, label):
        for _ in range(50):
            if self.at == label:
                return
            way = self.route().get(label)
            if way is None:
                raise PlanError(f"{label} cannot be reached from {self.at}")
            self.move(way[0])
        raise PlanError(f"walking to {label} went round in circles")
