"""The art source a level's movie was packed from (the JSON that
make_level.py writes): which children each scene frame holds, how many
frames a clip has and where its labels are. The generator reads it for
what the tables do not say: whether a child is drawn, and how long an
animation runs before its last frame's script.
"""

import json


class ArtError(Exception):
    """The art lacks what a step needs."""


class Clip:
    """A clip symbol: its frame count, labels and named children."""

    def __init__(self, art, sid):
        self.art = art
        self.sid = sid
        self.desc = art.symbols[sid]
        self.frames = self.desc.get("frames", 1)
        self.labels = {lab["name"]: lab["frame"] for lab in self.desc.get("labels", [])}

    def placements(self, frame=None):
        """The named placements, on `frame` when given."""
        out = {}
        for p in self.desc.get("placements", []):
            if "name" in p and (frame is None or p["first"] <= frame <= p["last"]):
                out.setdefault(p["name"], p)
        return out

    def child(self, name, frame=None):
        p = self.placements(frame).get(name)
        if p is None or self.art.symbols[p["symbol"]].get("kind") != "clip":
            return None
        return Clip(self.art, p["symbol"])


class LevelArt:
    def __init__(self, doc, where="the art"):
        self.where = where
        self.fps = doc["header"]["frameRate"]
        self.symbols = {s["id"]: s for s in doc["symbols"]}
        at = Clip(self, doc["document"])
        for name in ("gamecontainer", "gameMc"):
            nxt = at.child(name)
            if nxt is None:
                raise ArtError(f"{where}: no {name} in the document")
            at = nxt
        self.timeline = at

    @classmethod
    def load(cls, path):
        with open(path, encoding="utf-8") as f:
            return cls(json.load(f), path)

    def has_label(self, label):
        return label in self.timeline.labels

    def children(self, label):
        """The named children of a scene's frame, name -> placement."""
        frame = self.timeline.labels.get(label)
        if frame is None:
            raise ArtError(f"{self.where}: no label {label!r}")
        return self.timeline.placements(frame)

    def drawn(self, label, name):
        """Whether the scene draws a child of that name, shown from the start."""
        p = self.children(label).get(name)
        return p is not None and p.get("visible", True)

    def clip(self, label, path):
        """The clip at a dotted path below the art timeline on the scene's frame."""
        names = path.split(".")
        at = self.timeline.child(names[0], self.timeline.labels.get(label))
        for name in names[1:]:
            at = at.child(name) if at else None
        if at is None:
            raise ArtError(f"{self.where}: no clip {path} on {label!r}")
        return at

    def origin(self, label, path):
        """The stage point of the origin of the child at a dotted path below the
        art timeline on the scene's frame, by each placement's first key (the
        art timeline stands at the stage's origin, unscaled). A tap there
        reaches a child whose box a masked picture widens, as a puzzle's
        tiles are."""
        at, frame = self.timeline, self.timeline.labels.get(label)
        x, y, sx, sy = 0.0, 0.0, 1.0, 1.0
        for name in path.split("."):
            p = at.placements(frame).get(name)
            if p is None:
                raise ArtError(f"{self.where}: no child {path} on {label!r}")
            key = p["keys"][0]
            x, y = x + key["x"] * sx, y + key["y"] * sy
            sx, sy = sx * key.get("scaleX", 1), sy * key.get("scaleY", 1)
            at, frame = Clip(self, p["symbol"]), 1
        return x, y

    def ms(self, frames):
        """How long a clip takes to advance by that many frames."""
        return frames * 1000.0 / self.fps
