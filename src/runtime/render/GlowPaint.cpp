/*
 * Turns a node's effects into glow parameters and draws one glow into the pixels of a cairo image
 * surface. The layer's alpha, inverted for an inner glow, is copied to a float plane, blurred
 * there, and then tinted and composited pixel by pixel into the same layer. Glows applied in turn
 * therefore build on each other's result. The pixels are accessed directly, so the caller flushes
 * the surface before and marks it dirty after.
 */
#include "runtime/render/GlowPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/display/Node.h"

namespace rt::render {

std::vector<GlowParams> glowsOf(const Node& n) {
  std::vector<GlowParams> out;
  for (const auto& s : n.effects()) {
    // Knockout is stored but not drawn; a glow without opacity draws nothing.
    if (s.alpha <= 0) continue;
    out.push_back({s.rgb & 0xFFFFFF, std::min(1.0, s.alpha), s.blurX, s.blurY, s.strength, s.quality, s.inner});
  }
  return out;
}

namespace {

// One box-blur pass along a line of n values spaced `step` apart; samples
// beyond the ends read as `outside`.
void boxLine(float* v, int n, int step, int r, float outside, std::vector<float>& tmp) {
  if (r <= 0 || n <= 0) return;
  tmp.resize(static_cast<std::size_t>(n));
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  auto at = [&](int i) { return (i < 0 || i >= n) ? outside : v[static_cast<std::ptrdiff_t>(i) * step]; };
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    tmp[static_cast<std::size_t>(i)] = sum * inv;
    sum += at(i + r + 1) - at(i - r);
  }
  // Results wait in tmp until here because later windows still subtract the unblurred values.
  for (int i = 0; i < n; ++i) v[static_cast<std::ptrdiff_t>(i) * step] = tmp[static_cast<std::size_t>(i)];
}

void blur(std::vector<float>& a, int w, int h, int rx, int ry, int passes, float outside) {
  std::vector<float> tmp;
  for (int p = 0; p < passes; ++p) {
    for (int y = 0; y < h; ++y) boxLine(a.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, rx, outside, tmp);
    for (int x = 0; x < w; ++x) boxLine(a.data() + x, h, w, ry, outside, tmp);
  }
}

}  // namespace

void applyGlow(cairo_surface_t* layer, const GlowParams& g, double nodeAlpha) {
  const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
  const int stride = cairo_image_surface_get_stride(layer);
  unsigned char* data = cairo_image_surface_get_data(layer);
  if (!data || w <= 0 || h <= 0) return;
  // The blur size is a full width, so half of it, rounded up, is the radius: 5 gives 3, a window
  // of 7 pixels.
  const int rx = static_cast<int>(std::ceil(std::max(0.0, g.blurX) / 2));
  const int ry = static_cast<int>(std::ceil(std::max(0.0, g.blurY) / 2));
  const int passes = std::clamp(g.quality, 1, 3);

  std::vector<float> a(static_cast<std::size_t>(w) * h);
  auto px = [&](int x, int y) -> uint32_t& {
    return *reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = static_cast<float>(px(x, y) >> 24) / 255.0f;
      a[static_cast<std::size_t>(y) * w + x] = g.inner ? 1.0f - v : v;
    }
  // Outside the layer there is no art: transparent for an outer glow,
  // fully "outside" for an inner one.
  blur(a, w, h, rx, ry, passes, g.inner ? 1.0f : 0.0f);

  const float tr = ((g.rgb >> 16) & 0xff) / 255.0f, tg = ((g.rgb >> 8) & 0xff) / 255.0f, tb = (g.rgb & 0xff) / 255.0f;
  const float k = static_cast<float>(std::clamp(g.alpha * nodeAlpha, 0.0, 1.0));
  const float strength = static_cast<float>(std::max(0.0, g.strength));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = px(x, y);
      float ca = static_cast<float>(p >> 24) / 255.0f;
      float cr = static_cast<float>((p >> 16) & 0xff) / 255.0f, cg = static_cast<float>((p >> 8) & 0xff) / 255.0f,
            cb = static_cast<float>(p & 0xff) / 255.0f;
      // Strength is capped before alpha applies, so it hardens the glow but never lifts it above
      // k: coverage 0.6, strength 2 and k 0.5 give 0.5.
      float s = std::min(1.0f, a[static_cast<std::size_t>(y) * w + x] * strength) * k;
      float orr, og, ob, oa;
      if (!g.inner) {
        // The art over its glow.
        oa = ca + s * (1 - ca);
        orr = cr + tr * s * (1 - ca);
        og = cg + tg * s * (1 - ca);
        ob = cb + tb * s * (1 - ca);
      } else {
        // The glow on the art only, where the art is.
        oa = ca;
        // Channels are premultiplied, so the tint is scaled by ca to stay within the unchanged
        // alpha.
        orr = tr * s * ca + cr * (1 - s);
        og = tg * s * ca + cg * (1 - s);
        ob = tb * s * ca + cb * (1 - s);
      }
      auto q = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      px(x, y) = q(oa) << 24 | q(orr) << 16 | q(og) << 8 | q(ob);
    }
}

}  // namespace rt::render
