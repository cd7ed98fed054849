"""Where a level adds what the kinds do not give. Every module in this
folder is imported with the generator; one module per level or per puzzle
kind (level11.py, swap.py) keeps them apart.

A mini-puzzle kind solved by play instead of by the paid skip:

    from . import solver

    @solver("swap")
    def solve_swap(play, entry):
        # entry: the tables' mini-puzzle row ("puzzle", "setup", "back", "skip").
        # Tap its tiles through play.script, waiting for every tween; the
        # puzzle's own solve then returns to its exit's label, which the
        # generator follows.
        ...

A level's own steps, planned with the kinds' steps (see steps.Step):

    from . import level_steps
    from ..steps import Step

    class TurnTheClock(Step):
        ...

    @level_steps(11)
    def level11(play):
        return [TurnTheClock(play)]

An order of a level's own among the kinds' steps: a need that a step has
beyond the kinds' (the route lays a panel's items in the order a player
of the level is shown, say):

    from . import level_needs

    @level_needs(11)
    def order(play, step):
        # A short text naming what `step` still waits for, or None.
        ...

A scenario of a level's own, written with the generator's pieces (run as
`python3 -m playgen level OUT.qhs --name NAME ...`):

    from . import level_scenario

    @level_scenario(11, "resume_points")
    def resume_points(tables, art):
        ...  # returns a Script
"""

import importlib
import pkgutil

_solvers = {}
_level_steps = {}
_scenarios = {}
_level_needs = {}


def solver(kind):
    """Registers the solver of a mini-puzzle kind ("drag", "slide", "swap", "token", ...)."""
    def register(fn):
        _solvers[kind] = fn
        return fn
    return register


def level_steps(level):
    """Registers the function that gives a level's own steps."""
    def register(fn):
        _level_steps.setdefault(level, []).append(fn)
        return fn
    return register


def level_needs(level):
    """Registers a level's own needs of steps (see need_of)."""
    def register(fn):
        _level_needs.setdefault(level, []).append(fn)
        return fn
    return register


def need_of(play, step):
    """What a step waits for by its level's own order, beyond what its kind
    needs; None when nothing."""
    for fn in _level_needs.get(play.tables.level, []):
        need = fn(play, step)
        if need:
            return need
    return None


def level_scenario(level, name):
    """Registers a scenario of a level's own: fn(tables, art) -> Script."""
    def register(fn):
        _scenarios[(level, name)] = fn
        return fn
    return register


def scenario_for(level, name):
    return _scenarios.get((level, name))


def solver_for(kind):
    return _solvers.get(kind)


def steps_for(play):
    """The level's own steps, for the play of its tables."""
    return [s for fn in _level_steps.get(play.tables.level, []) for s in fn(play)]


for _module in pkgutil.iter_modules(__path__):
    importlib.import_module(f"{__name__}.{_module.name}")
