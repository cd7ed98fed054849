#pragma once
// A level's built movie on a headless stage, for tests of its art beyond
// its tables: the art timeline `gamecontainer.gameMc`, its scene labels, and
// the objects that take input under a given name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levelhost/LevelArtContract.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Find.h"
#include "runtime/movie/Movie.h"

namespace qh::test {

class BuiltMovie : public ::testing::Test {
protected:
  explicit BuiltMovie(const char* path) : path_(path) {}
  void SetUp() override {
    rt::MovieLoadOptions options;
    options.documentClass = rt::DocumentClass::Ignore;
    auto loaded = rt::Movie::fromFile(path_, options);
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
  // Every object of every scene that takes input and is named `name`, as
  // "scene.path".
  std::vector<std::string> takingInputNamed(const std::string& name) {
    std::vector<std::string> out;
    std::function<void(const rt::Node&, const std::string&)> walk = [&](const rt::Node& n, const std::string& at) {
      const auto* i = dynamic_cast<const rt::Interactive*>(&n);
      if (n.name() == name && i && i->takesPointer()) out.push_back(at);
      if (const rt::Group* g = n.asGroup())
        for (const rt::NodePtr& k : g->children()) walk(*k, at + "." + k->name());
    };
    for (const std::string& scene : scenes()) {
      art->jump(scene, rt::After::Stop);
      walk(*art, scene);
    }
    return out;
  }

  rt::headless::Harness h;
  std::shared_ptr<rt::Movie> movie;
  rt::NodePtr root;
  std::shared_ptr<rt::Clip> art;

private:
  const char* path_;
};

}  // namespace qh::test
