"""Level 12's own drawings, on the shared level-art source (make_level.py calls `level`).

What only this level looks like: the nailed crate of zoom7, whose lid the crowbar prises off. Its
item and its reward are read from the level's tables (the drop rule of the crate and its kind).
"""


def level(ml):
    rect, circle, ellipse = ml.rect, ml.circle, ml.ellipse
    OPENING, ArtError = ml.OPENING, ml.ArtError

    class Level12(ml.Level):
        def kind_clip(self, name):
            if name != "zm7_mc":
                return super().kind_clip(name)
            return self.once(("kind", name), lambda: self.crate(name, self.tables.step_of(name)))

        def crate(self, name, step):
            """A drop target drawn as a nailed crate: the item's silhouette on the lid, which the item prises
            off; the open crate shows its reward."""
            rule = self.tables.drop_rule(name)
            if not rule:
                raise ArtError(f"{name}: no drop rule names this crate")
            item = self.tables.item_of_id(rule["item"])
            wait = max(1, rule.get("frame", 1))
            last = wait + OPENING
            w, h = 360, 320
            body = [ellipse(-w / 2, h / 2 - 30, w, 50, "#00000050"),
                    rect(-w / 2, -h / 2 + 90, w, h - 100, "#1c110a", "#3d2414", 5)]
            planks = [rect(-w / 2, -h / 2 + 90 + k * 56, w, 52, "#a06a34", "#3d2414", 3) for k in range(1, 4)]
            nails = [circle(x, -h / 2 + 116 + k * 56, 5, "#c9d1dc", "#3a4150", 1.5) for k in range(2, 4)
                     for x in (-w / 2 + 20, w / 2 - 20)]
            c = self.m.clip(name, frames=last, resting=True, shapes=body)
            c.place(self.m.shape(name + ".front", planks + nails
                                 + [rect(-w / 2 + 14, -h / 2 + 146, 18, h - 160, "#6b4226"),
                                    rect(w / 2 - 32, -h / 2 + 146, 18, h - 160, "#6b4226")]), first=1, last=last)
            lid = self.m.shape(name + ".lid", [rect(-w / 2 - 8, -h / 2 + 40, w + 16, 60, "#b07a44", "#3d2414", 4)]
                               + [circle(x, -h / 2 + 70, 6, "#c9d1dc", "#3a4150", 1.5) for x in (-w / 2 + 18, 0, w / 2 - 18)])
            keys = [{"frame": wait + k, "x": 0, "y": round(-160 * k / OPENING, 1), "rotation": round(-12 * k / OPENING, 1)}
                    for k in range(1, OPENING + 1)]
            c.place(lid, first=1, last=last, keys=keys)
            self.place_silhouette(c, item, 0, -h / 2 + 40, first=1, last=wait)
            for k in range(1, OPENING + 1):
                self.place_item(c, item, 0, -h / 2 + 40 - 160 * k / OPENING, first=wait + k)
            c.place(self.m.shape(name + ".done", [ellipse(-w / 2 + 30, -h / 2 + 60, w - 60, 120, "#fff3c430")]),
                    first=last)
            self.place_reward(c, step.get("reward"), 0, -h / 2 + 130, last)
            return c, w, h

    return Level12
