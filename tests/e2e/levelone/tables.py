"""Level 1's rules as test data, written once from the level's design and
never read from src/level_one: a wrong table in the level's code then fails
the scenarios written from these.

Flags are named as the level names them ("obj_taken3", "puzzlesolved8",
"Clue7_saw", "open2", "obj_hit4"). Paths are the art's instance names below
the game timeline.
"""

# ---- rooms, views and their ways ------------------------------------------------------------

ROOM_VIEWS = {"main1": [1, 2, 3, 4], "main2": [5, 6, 7, 8, 9], "main3": [10, 11, 12, 13, 14], "main4": [15, 16, 17]}
# The exits of each chain room, by the room they lead to.
EXITS = {"main1": ["main2"], "main2": ["main1", "main3"], "main3": ["main2", "main4"],
         "main4": ["main3", "main5", "main7", "main8"]}

# What a room hides once its work is done: (child, flags that must all hold). The hot spot's
# highlight ring goes with it.
HIDES = {
    "main1": [("zoom1", ["obj_taken2"]), ("zoom2", ["obj_taken4"]), ("zoom3", ["obj_taken8"]),
              ("zoom4", ["puzzlesolved17"])],
    "main2": [("zoom5", ["obj_taken1"]), ("object1", ["obj_taken1"]), ("zoom6", ["obj_taken3"]),
              ("object3", ["obj_taken3"]), ("zoom7", ["puzzlesolved2"]), ("zoom8", ["obj_taken10"]),
              ("zoom9", ["obj_taken12"])],
    "main3": [("zoom11", ["obj_taken5"]), ("zoom12", ["obj_taken6", "obj_taken14"]), ("zoom13", ["obj_taken7"]),
              ("zoom14", ["obj_taken13"]), ("zoom10", ["Clue28_saw"])],
    "main4": [("zoom15", ["puzzlesolved11"]), ("zoom16", ["obj_taken11"]), ("zoom17", ["puzzlesolved17"])],
}
# Room main3's exit to main4 stands behind the gate: shown once the gate has opened.
GATE = {"room": "main3", "exit": "main4", "clip": "gate1", "frames": 35, "opens": "obj_hit4", "open": "Clue28_saw"}

# A view's hint button shows while `unless` is clear and every flag of `needs` holds; the
# chain's other views show none.
VIEW_HINTS = {2: ("puzzlesolved2", ["Clue7_saw"]), 3: ("puzzlesolved3", ["open2"]), 4: ("puzzlesolved4", []),
              8: ("puzzlesolved8", []), 9: ("puzzlesolved9", []), 10: ("obj_hit4", []),
              11: ("puzzlesolved11", ["puzzlesolved15"]), 14: ("puzzlesolved14", ["open4"]),
              15: ("puzzlesolved15", []), 16: ("puzzlesolved16", ["Clue19_saw"]), 17: ("puzzlesolved17", ["puzzlesolved4"])}

# ---- items, close-ups and drops ---------------------------------------------------------------

# The items that open a close-up, and its label; the close-up's entry flag.
CLOSE_UPS = {2: "iner1", 7: "iner2", 10: "iner3", 14: "iner4"}
CLOSE_UP_FLAGS = {"iner3": "Clue19_saw"}
# A close-up item leaves the strip once its flag holds, at the start of play, on the way back
# from a view and on closing a close-up; in this order.
CONSUMED = [(2, "obj_taken9"), (7, "puzzlesolved3"), (10, "puzzlesolved16"), (14, "puzzlesolved14")]
STRIP_SLOTS = 30
WINDOW = 5
SLOT_FRAMES = 21  # a slot shows item F on frame F, and its empty look on its last frame

# The drop rules: where an item is used, on which target, and the flag it sets. A panel takes
# its items into its slots in order, each slot with its own flag, and plays once all are filled.
DROPS = {
    "zm1": {"view": "zoom1", "items": [1], "flags": ["obj_hit1"], "frames": 86, "rewards": [2]},
    "zm10": {"view": "zoom10", "items": [4], "flags": ["obj_hit4"], "frames": 27, "rewards": []},
    "zm12": {"view": "zoom12", "items": [5], "flags": ["obj_hit5"], "frames": 10, "rewards": [6, 14]},
    "in1": {"view": "iner1", "items": [3], "flags": ["obj_hit3"], "frames": 24, "rewards": [9]},
    "zm9": {"view": "zoom9", "items": [6, 8, 9, 11], "flags": ["obj_hit6", "obj_hit8", "obj_hit9", "obj_hit11"],
            "panel": "puzzlesolved9", "frames": 10, "rewards": [12]},
    "zm4": {"view": "zoom4", "items": [12, 13], "flags": ["obj_hit12", "obj_hit13"], "panel": "puzzlesolved4",
            "frames": 10, "rewards": []},
}
PANEL_SLOT_FRAMES = 8

# ---- locks and puzzles ----------------------------------------------------------------------------

DIAL_FRAMES = 9
LOCKS = {
    "lock2": {"view": "zoom2", "answer": [4, 2, 5, 3], "needs": "Clue7_saw", "sets": "puzzlesolved2", "delay": 200,
              "frames": 11, "reward": 4},
    "lock3": {"view": "zoom3", "answer": [4, 1, 2, 5, 3], "needs": "open2", "sets": "puzzlesolved3", "delay": 200,
              "frames": 11, "reward": 8},
    "lock11": {"view": "zoom11", "answer": [6, 5, 3, 2, 4], "needs": "puzzlesolved15", "sets": "puzzlesolved11",
               "delay": 190, "frames": 4, "reward": 5, "drawer": "open5"},
    "lock17": {"view": "zoom17", "answer": [8, 4, 6, 5, 9], "needs": "puzzlesolved4", "sets": "puzzlesolved17",
               "delay": 200, "frames": 50, "reward": None},
}
SEQUENCES = {
    "seq14": {"view": "zoom14", "order": [1, 2, 3, 4, 5, 6, 7, 8, 9], "needs": "open4", "sets": "puzzlesolved14",
              "delay": 500, "frames": 10, "reward": 13},
    "seq16": {"view": "zoom16", "order": [2, 5, 6, 6, 5, 4, 2, 6, 1, 2, 4, 6], "needs": "Clue19_saw",
              "sets": "puzzlesolved16", "delay": 500, "frames": 10, "reward": 11, "loader": 24},
}
LAMPS = {"clip": "lamps15", "view": "zoom15", "chaser": "triger", "lamps": 5, "taps": 4, "sets": "puzzlesolved15"}
# The lids of two close-ups.
LIDS = {"lid2": {"close_up": "iner2", "sets": "open2"}, "lid4": {"close_up": "iner4", "sets": "open4"}}

SLIDE = {"clip": "slide8", "view": "zoom8", "tiles": "m1zm75", "sets": "puzzlesolved8", "reward": 10, "frames": 11,
         "move_ms": 500, "check_ms": 100, "reveal_ms": 200,
         # frmArrz75, cArrz75 and finalArrayz75, index 0 empty; the blank is frame 9.
         "start": [0, 4, 8, 9, 6, 3, 7, 1, 5, 2],
         "neighbours": [[], [9, 4, 2], [1, 5], [9, 4, 6], [1, 3, 5, 7], [2, 4, 8], [7, 3], [6, 4, 8], [5, 7], [1, 3]],
         "solved": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9], "blank": 9}

# ---- the chain ----------------------------------------------------------------------------------
# Each step: where it is done, what it needs (items in the strip, flags), and what it does; what
# it sets and gives follows from its action and the tables above. Steps are done in any order
# their needs allow; the one that finishes the level comes last.

CHAIN = [
    {"step": 1, "scene": "main2", "take": ["object1"], "gives": [1]},
    {"step": 2, "scene": "main2", "take": ["object3"], "gives": [3]},
    {"step": 3, "scene": "zoom13", "take": ["holder13.object7"], "gives": [7]},
    {"step": 4, "scene": "zoom1", "drop": "zm1", "items": [1]},
    {"step": 5, "scene": "iner1", "drop": "in1", "items": [2, 3]},
    {"step": 6, "scene": "iner2", "lid": "lid2", "items": [7]},
    {"step": 7, "scene": "zoom3", "lock": "lock3", "flags": ["open2"]},
    {"step": 8, "scene": "zoom7", "look": "Clue7_saw"},
    {"step": 9, "scene": "zoom2", "lock": "lock2", "flags": ["Clue7_saw"]},
    {"step": 10, "scene": "zoom10", "drop": "zm10", "items": [4]},
    {"step": 11, "scene": "zoom15", "lamps": True},  # needs room main4: the way there
    {"step": 12, "scene": "zoom11", "lock": "lock11", "flags": ["puzzlesolved15"]},
    {"step": 13, "scene": "zoom12", "drop": "zm12", "items": [5]},
    {"step": 14, "scene": "zoom8", "slide": True},
    {"step": 15, "scene": "iner3", "look": "Clue19_saw", "items": [10]},
    {"step": 16, "scene": "zoom16", "sequence": "seq16", "flags": ["Clue19_saw"]},
    {"step": 17, "scene": "iner4", "lid": "lid4", "items": [14]},
    {"step": 18, "scene": "zoom14", "sequence": "seq14", "flags": ["open4"]},
    {"step": 19, "scene": "zoom9", "drop": "zm9", "items": [6, 8, 9, 11]},
    {"step": 20, "scene": "zoom4", "drop": "zm4", "items": [12, 13]},
    {"step": 21, "scene": "zoom17", "lock": "lock17", "flags": ["puzzlesolved4"], "ends": True},
]

# ---- the shell's side -------------------------------------------------------------------------

START_COINS = 100
STORE = "Zova1.store"
