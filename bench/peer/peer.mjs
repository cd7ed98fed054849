// The peer of the hit-test comparison: the same two scene trees built with
// pixi.js (its EventBoundary, no renderer), its answer for 5,000 points of
// each, and its time per hit test.
//
//   node peer.mjs scenes FILE   writes both trees, their points and pixi's
//                               answers as JSON (read by peer_bench)
//   node peer.mjs time          prints pixi's time per hit test as JSON
//
// The trees:
// - "panels", the input benchmark's: 100 panels of 9 decoration rectangles
//   and 5 listening buttons (a circle each); 2,001 nodes, 500 interactive.
// - "deep": a random tree of 2,000 nodes, groups up to ten deep holding
//   rectangles and ellipses, turned, scaled and some hidden; every group
//   interactive.
// The question asked of both sides is the same: which listening node
// (interactive container) takes the point, the root and nothing counting
// alike (-1). pixi tests no bare container, and with an interactive root it
// tests every shape below it; so do we.

globalThis.navigator = globalThis.navigator ?? { userAgent: 'node' };
const { Container, Graphics, EventBoundary, updateRenderGroupTransforms } = await import('pixi.js');
await import('pixi.js/events');

// A small seeded generator, so that every run builds the same trees.
function mulberry32(seed) {
  return () => {
    seed |= 0;
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A node of the exported tree: [kind, x, y, scaleX, scaleY, rotation (degrees),
// shown, listening, w, h, children]; kind "g" group, "r" rectangle at
// (0, 0, w, h), "e" ellipse in that box. Children are in paint order.
class Scene {
  constructor(name) {
    this.name = name;
    this.root = new Container({ isRenderGroup: true });
    this.root.eventMode = 'static';
    this.exported = ['g', 0, 0, 1, 1, 0, true, false, 0, 0, []];
    this.listening = new Set();
    this.count = 1;
  }
  group(parent, out, { x = 0, y = 0, sx = 1, sy = 1, rot = 0, shown = true, listening = false }) {
    const c = new Container();
    c.position.set(x, y);
    c.scale.set(sx, sy);
    c.angle = rot;
    c.visible = shown;
    c.eventMode = listening ? 'static' : 'passive';
    parent.addChild(c);
    const e = ['g', x, y, sx, sy, rot, shown, listening, 0, 0, []];
    out[10].push(e);
    this.register(c, listening);
    return [c, e];
  }
  shape(parent, out, kind, { x = 0, y = 0, sx = 1, sy = 1, rot = 0, shown = true, w, h }) {
    const g = new Graphics();
    if (kind === 'r') g.rect(0, 0, w, h).fill(0x445566);
    else g.ellipse(w / 2, h / 2, w / 2, h / 2).fill(0xaa3300);
    g.position.set(x, y);
    g.scale.set(sx, sy);
    g.angle = rot;
    g.visible = shown;
    parent.addChild(g);
    out[10].push([kind, x, y, sx, sy, rot, shown, false, w, h, []]);
    this.register(g, false);
    return g;
  }
  register(obj, listening) {
    ++this.count;
    if (listening) this.listening.add(obj);
  }
  // Numbers the nodes in pre-order (the root is 0), as our side does.
  finish() {
    this.nodes = [];
    const walk = (n) => {
      this.nodes.push(n);
      for (const c of n.children) walk(c);
    };
    walk(this.root);
    this.ids = new Map();
    this.nodes.forEach((n, i) => { if (this.listening.has(n)) this.ids.set(n, i); });
    updateRenderGroupTransforms(this.root.renderGroup, true);
    this.boundary = new EventBoundary(this.root);
  }
  answer(x, y) {
    const hit = this.boundary.hitTest(x, y);
    return hit && this.ids.has(hit) ? this.ids.get(hit) : -1;
  }
}

function panels() {
  const s = new Scene('panels');
  for (let p = 0; p < 100; ++p) {
    const [panel, pe] = s.group(s.root, s.exported, { x: (p % 10) * 150, y: Math.floor(p / 10) * 80 });
    for (let d = 0; d < 9; ++d) s.shape(panel, pe, 'r', { x: d * 15, y: 60, w: 10, h: 10 });
    for (let b = 0; b < 5; ++b) {
      const [button, be] = s.group(panel, pe, { x: b * 28, listening: true });
      s.shape(button, be, 'e', { w: 25, h: 25 });
    }
  }
  return s;
}

function deep() {
  const s = new Scene('deep');
  const rnd = mulberry32(7);
  const between = (lo, hi) => lo + (hi - lo) * rnd();
  // Groups to fill, breadth first until 2,000 nodes stand (the root included).
  const open = [[s.root, s.exported, 0]];
  while (s.count < 2000) {
    const at = Math.floor(rnd() * open.length);
    const [parent, out, depth] = open[at];
    const top = depth === 0;
    const place = {
      x: top ? between(0, 1500) : between(-40, 120),
      y: top ? between(0, 820) : between(-40, 120),
      sx: rnd() < 0.3 ? between(0.5, 1.8) * (rnd() < 0.2 ? -1 : 1) : 1,
      sy: rnd() < 0.3 ? between(0.5, 1.8) : 1,
      rot: rnd() < 0.25 ? between(-180, 180) : 0,
      shown: rnd() >= 0.05,
    };
    if (depth < 10 && rnd() < 0.35) {
      const [g, e] = s.group(parent, out, { ...place, listening: true });
      open.push([g, e, depth + 1]);
    } else {
      s.shape(parent, out, rnd() < 0.5 ? 'r' : 'e', { ...place, w: between(4, 90), h: between(4, 90) });
    }
  }
  return s;
}

// 5,000 points: half anywhere on the stage, half close to some node.
function pointsFor(s, seed) {
  const rnd = mulberry32(seed);
  const pts = [];
  for (let i = 0; i < 5000; ++i) {
    if (i % 2 === 0) {
      pts.push([rnd() * 1600, rnd() * 900]);
    } else {
      const n = s.nodes[Math.floor(rnd() * s.nodes.length)];
      const g = n.toGlobal({ x: rnd() * 40 - 5, y: rnd() * 40 - 5 });
      pts.push([g.x, g.y]);
    }
  }
  return pts;
}

// The node moved before each hit test of the "after a change" run: a
// decoration in the middle of the panels, a shape in the middle of the deep
// tree (the same node our benchmark moves).
function movedNode(s) {
  return s.name === 'panels' ? s.root.children[55].children[3] : s.nodes[1000];
}

function median(xs) {
  const v = [...xs].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

function timeScene(s, pts) {
  const moved = movedNode(s);
  const baseX = moved.x;
  const unchanged = [], afterChange = [];
  let sink = 0;
  for (let rep = 0; rep < 5; ++rep) {
    let t0 = process.hrtime.bigint();
    for (const [x, y] of pts) sink += s.answer(x, y);
    unchanged.push(Number(process.hrtime.bigint() - t0) / pts.length);
    t0 = process.hrtime.bigint();
    let k = 0;
    for (const [x, y] of pts) {
      moved.x = baseX + (++k % 2) * 3;
      updateRenderGroupTransforms(s.root.renderGroup, true);
      sink += s.answer(x, y);
    }
    afterChange.push(Number(process.hrtime.bigint() - t0) / pts.length);
  }
  moved.x = baseX;
  updateRenderGroupTransforms(s.root.renderGroup, true);
  return { unchangedNs: unchanged, afterChangeNs: afterChange, medianUnchangedNs: median(unchanged),
           medianAfterChangeNs: median(afterChange), sink };
}

const scenes = [panels(), deep()];
for (const s of scenes) s.finish();
const mode = process.argv[2];
if (mode === 'scenes') {
  const { writeFileSync } = await import('node:fs');
  const out = scenes.map((s, i) => {
    const points = pointsFor(s, 100 + i);
    return { name: s.name, tree: s.exported, moved: s.nodes.indexOf(movedNode(s)), points,
             answers: points.map(([x, y]) => s.answer(x, y)) };
  });
  writeFileSync(process.argv[3], JSON.stringify({ peer: 'pixi.js', scenes: out }));
} else if (mode === 'time') {
  const result = {};
  scenes.forEach((s, i) => { result[s.name] = timeScene(s, pointsFor(s, 100 + i)); });
  console.log(JSON.stringify(result));
} else {
  console.error('usage: node peer.mjs scenes FILE | time');
  process.exit(2);
}
