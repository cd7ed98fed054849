#pragma once
// A built level movie as the runtime builds it, without the class bound to
// its document, on a headless stage: its art timeline, and the scene labels
// it carries. A level's movie test derives from it and loads its movie in
// SetUp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levelhost/LevelArtContract.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Find.h"
#include "runtime/movie/Movie.h"

namespace qh::test {

class BuiltLevelMovie : public ::testing::Test {
protected:
  void load(const std::string& path) {
    rt::MovieLoadOptions options;
    options.documentClass = rt::DocumentClass::Ignore;
    auto loaded = rt::Movie::fromFile(path, options);
    ASSERT_TRUE(loaded.ok()) << loaded.error().reason;
    movie = loaded.value();
    root = rt::buildInstance(movie->library(), movie->library()->documentId(), &h.stage());
    h.stage().put(root);
    art = std::dynamic_pointer_cast<rt::Clip>(rt::findPath(*root, "gamecontainer.gameMc"));
    ASSERT_TRUE(art);
  }
  void TearDown() override {
    if (root) h.stage().take(*root);
  }
  // The scene labels of the timeline.
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& l : art->labels())
      if (artcontract::isSceneLabel(l.name)) out.push_back(l.name);
    return out;
  }

  rt::headless::Harness h;
  std::shared_ptr<rt::Movie> movie;
  rt::NodePtr root;
  std::shared_ptr<rt::Clip> art;
};

}  // namespace qh::test
