// Repaint cost of a busy scene at the design size (1600 by 900): a painted
// room image, a few hundred shapes, text boxes, small images and a glow.
//
// Targets: a full repaint under 4 ms; a small dirty repaint (one small node
// moved) under 0.5 ms.
#include <benchmark/benchmark.h>

#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/Renderer.h"

namespace {

std::shared_ptr<rt::Image> picture(int w, int h, uint32_t seed) {
  auto img = std::make_shared<rt::Image>();
  img->width = w;
  img->height = h;
  img->rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < img->rgba.size(); i += 4) {
    seed = seed * 1664525u + 1013904223u;
    img->rgba[i] = static_cast<uint8_t>(seed >> 24);
    img->rgba[i + 1] = static_cast<uint8_t>(seed >> 16);
    img->rgba[i + 2] = static_cast<uint8_t>(seed >> 8);
    img->rgba[i + 3] = 255;
  }
  return img;
}

struct BusyScene {
  std::shared_ptr<rt::StageRoot> stage = std::make_shared<rt::StageRoot>();
  std::shared_ptr<rt::ShapeNode> dot;

  BusyScene() {
    stage->put(std::make_shared<rt::ImageNode>(picture(1600, 900, 1)));
    for (int i = 0; i < 30; ++i) {
      auto g = std::make_shared<rt::Group>();
      g->setPos(50.0 * (i % 10) * 3, 250.0 * (i / 10));
      for (int k = 0; k < 10; ++k) {
        auto s = std::make_shared<rt::ShapeNode>();
        rt::ShapeItem item = k % 3 == 0 ? rt::ShapeItem::ellipse(0, 0, 60, 40, rt::Color::rgb(0x3366cc, 0.8))
                                        : rt::ShapeItem::rect(0, 0, 50, 30, rt::Color::rgb(0xcc6633));
        if (k % 3 == 1) {
          item.kind = rt::ShapeItem::RoundRect;
          item.radius = 8;
          item.stroke = rt::Color::rgb(0x202020);
          item.strokeWidth = 2;
        }
        s->items().push_back(item);
        s->setPos(12.0 * k, 18.0 * k);
        g->put(s);
      }
      stage->put(g);
    }
    for (int i = 0; i < 20; ++i) {
      auto im = std::make_shared<rt::ImageNode>(picture(64, 64, 7 + i));
      im->setPos(80.0 * i, 800);
      stage->put(im);
    }
    for (int i = 0; i < 30; ++i) {
      auto t = std::make_shared<rt::TextBox>();
      t->setBoxSize(200, 40);
      t->setFontSize(24);
      t->setText("Item " + std::to_string(i) + " : 100%");
      t->setPos(250.0 * (i % 6), 120.0 + 130.0 * (i / 6));
      stage->put(t);
    }
    auto glowing = std::make_shared<rt::ShapeNode>();
    glowing->items().push_back(rt::ShapeItem::rect(0, 0, 120, 120, rt::Color::rgb(0xffffff)));
    glowing->setPos(700, 380);
    glowing->setEffects({rt::GlowSpec{}});
    stage->put(glowing);
    dot = std::make_shared<rt::ShapeNode>();
    dot->items().push_back(rt::ShapeItem::circle(0, 0, 10, rt::Color::rgb(0xff0000)));
    dot->setPos(1500, 60);
    stage->put(dot);
  }
};

void FullRepaint(benchmark::State& state) {
  BusyScene scene;
  rt::Renderer r;
  r.paintAll(*scene.stage);
  for (auto _ : state) {
    r.paintAll(*scene.stage);
    benchmark::DoNotOptimize(r.pixels());
  }
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

// The first paint of the scene by a renderer that has painted nothing yet:
// what entering a room costs when nothing of it is cached.
void FirstFullPaint(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) {
    rt::Renderer r;
    r.paintAll(*scene.stage);
    benchmark::DoNotOptimize(r.pixels());
  }
}
BENCHMARK(FirstFullPaint)->Unit(benchmark::kMillisecond);

void SmallDirtyRepaint(benchmark::State& state) {
  BusyScene scene;
  rt::Renderer r;
  r.render(*scene.stage);
  int i = 0;
  for (auto _ : state) {
    scene.dot->setX(1500 + (++i % 2) * 8);
    benchmark::DoNotOptimize(r.render(*scene.stage).size());
  }
}
BENCHMARK(SmallDirtyRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
