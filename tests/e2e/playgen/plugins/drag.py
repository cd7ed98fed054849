"""The drag-to-target puzzle solved by play: piece i dragged onto target i,
for every piece the set-up counts."""

from . import solver


@solver("drag")
def solve_drag(play, entry):
    n, setup = entry["puzzle"], entry["setup"]
    for i in range(1, setup["pieces"] + 1):
        play.script.drag(f"level.puzz{n}.q{i}", f"level.puzz{n}.hit{i}")
    # The last drop's solved test falls due after the set-up's delay.
    play.script.wait(setup["testDelayMs"] + play.timing.margin)
