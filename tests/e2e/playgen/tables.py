"""A level's tables as the level-tables tool exports them: the content table
(rooms, views, close-ups, mini-puzzles) and the parameter set with its item
tables. Members the generator does not use are ignored.
"""

import json
import subprocess


def item_number(item_id):
    """"i14" -> 14."""
    return int(item_id[1:])


def hit_flag(item_id):
    """The flag an item's use sets: "i14" -> "i14_hit"."""
    return item_id + "_hit"


class Tables:
    def __init__(self, data):
        self.data = data
        self.level = data["level"]
        params = data.get("params", {})
        self.setup = data.get("setup", {})
        self.rooms = {r["label"]: r for r in data.get("rooms", [])}
        self.views = {v["label"]: v for v in data.get("views", [])}
        self.close_ups = {c["label"]: c for c in data.get("closeUps", [])}
        self.puzzles = {p["puzzle"]: p for p in data.get("puzzles", [])}
        self.close_up_rows = [(item_number(r["item"]), r["label"]) for r in params.get("closeUps", [])]
        self.consumed = params.get("consumedCloseUps", [])
        rules = params.get("itemUseRules", [])
        self.panel_rules = [r for r in rules if r["kind"] == "panel"]
        self.drop_rules = [r for r in rules if r["kind"] == "drop"]
        self.items = data.get("items", [])

    @classmethod
    def load(cls, path):
        with open(path, encoding="utf-8") as f:
            return cls(json.load(f))

    @classmethod
    def from_tool(cls, tool, level):
        """The tables printed by the tool for a level number, or "--fixture"."""
        out = subprocess.run([tool, str(level)], check=True, capture_output=True, text=True).stdout
        return cls(json.loads(out))

    def scenes(self):
        """Every view and close-up with its steps, in table order."""
        for label, v in self.views.items():
            yield label, v.get("steps", [])
        for label, c in self.close_ups.items():
            yield label, c.get("steps", [])

    def panel_rule(self, view, clip):
        return next((r for r in self.panel_rules if r["label"] == view and r["panel"] == clip), None)

    def close_up_of(self, item):
        return next((label for number, label in self.close_up_rows if number == item), None)
