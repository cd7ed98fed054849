#pragma once
// The real level 1 movie on a headless stage under a small recording host,
// hosted the way the shell hosts it (the document stopped on frame 1 in the
// host's container, theParent and theStage set, then "start"), with a fresh
// app-private directory for its store. The host records every call the
// level makes and hands the level its own movie's library for sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level_one/LevelOneClasses.h"
#include "level_one/LevelOneDocument.h"
#include "levelhost/LevelHostApi.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/Movie.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/StorageFixture.h"

namespace qh::levelone::test {

class RecordingHost : public rt::Group, public LevelHostApi {
public:
  ShellValues values{100, "english", "english", true, true, 1};
  bool rotates = false;
  std::vector<std::string> calls;
  std::shared_ptr<const rt::Library> library;
  rt::LifeToken life = rt::LifeToken::make();

  ShellValues shellValues() const override { return values; }
  bool promoRotates() const override { return rotates; }
  void setMoregamespromo1(int32_t value) override {
    values.moregamespromo1 = value;
    calls.push_back("setMoregamespromo1 " + std::to_string(value));
  }
  std::shared_ptr<const rt::Library> soundLibrary() const override { return library; }
  rt::LifeToken levelLife() override { return life; }
  void saveMainData() override { calls.push_back("saveMainData"); }
  void backhomefunction() override { calls.push_back("backhomefunction"); }
  void LevelGamepopMcFun() override { calls.push_back("LevelGamepopMcFun"); }
  void app_settingbtn_fun(const rt::PointerEvent* = nullptr) override { calls.push_back("app_settingbtn_fun"); }
  void Gameapp_moregamebtn_fun(int index) override { calls.push_back("Gameapp_moregamebtn_fun " + std::to_string(index)); }
  void showPendingInterstitial() override { calls.push_back("showPendingInterstitial"); }
  void levelgame_storebtn_fun() override { calls.push_back("levelgame_storebtn_fun"); }
  void Moregamesfun() override { calls.push_back("Moregamesfun"); }
  void WalkThroughfun(int n) override { calls.push_back("WalkThroughfun " + std::to_string(n)); }
  void rateusfun(int n) override { calls.push_back("rateusfun " + std::to_string(n)); }
  void skipPuzzle(SkipCallback) override { calls.push_back("skipPuzzle"); }
  void withdrawSkipPuzzle() override { calls.push_back("withdrawSkipPuzzle"); }
  void app_gamestartgameentrydatasavefun() override { calls.push_back("app_gamestartgameentrydatasavefun"); }
  void app_gamestardatasavefun(int stars) override { calls.push_back("app_gamestardatasavefun " + std::to_string(stars)); }
  void app_gamerewardcoinsavefun(int stars) override {
    calls.push_back("app_gamerewardcoinsavefun " + std::to_string(stars));
  }
};

// A game in progress at `label` holding the given items in slots 1, 2, ...,
// with the extra keys (JSON members, without braces) added.
inline std::string seeded(const std::string& label, std::vector<int> strip = {}, const std::string& extra = "") {
  std::string s = R"({"saved": "Saved", "currentlabel": ")" + label + "\"";
  for (std::size_t k = 0; k < strip.size(); ++k) {
    const std::string i = std::to_string(k + 1);
    s += ", \"inv" + i + "\": [true, " + i + ", " + std::to_string(strip[k]) + ", 1]";
    s += ", \"obj_taken" + std::to_string(strip[k]) + "\": true";
  }
  if (!extra.empty()) s += ", " + extra;
  return s + "}";
}

class LevelOneMovieTest : public StorageTest {
protected:
  void SetUp() override {
    StorageTest::SetUp();
    if (!std::filesystem::exists(QH_LEVEL1_MOVIE)) GTEST_FAIL() << "the level movie is not built: " << QH_LEVEL1_MOVIE;
    registerLevelOneClasses();
    audio = &rt::Mixer::useRecording();
    auto loaded = rt::Movie::fromFile(QH_LEVEL1_MOVIE);
    ASSERT_TRUE(loaded) << loaded.error().reason;
    movie = loaded.value();
    host = std::make_shared<RecordingHost>();
    host->library = movie->library();
    h.stage().put(host);
  }
  void TearDown() override {
    host->life.close();
    if (doc) doc->discard();
    h.stage().takeAll();
    StorageTest::TearDown();
  }

  // Builds the document without a host, as a loader does.
  LevelOneDocument* build() {
    root = movie->buildRoot(host.get());
    doc = std::dynamic_pointer_cast<LevelOneDocument>(root);
    return doc.get();
  }
  // Builds the document and hosts it: the title shows.
  LevelOneDocument* hostLevel() {
    if (!build()) return nullptr;
    doc->theParent = host.get();
    doc->theStage = host.get();
    game()->jump(std::string("start"), rt::After::Stop);
    return doc.get();
  }
  rt::Clip* game() { return doc->gameMc(); }
  rt::NodePtr child(const std::string& name) { return game()->childNamed(name); }
  std::shared_ptr<rt::Clip> clip(const std::string& name) { return game()->childAs<rt::Clip>(name); }
  std::string text(const std::string& name) {
    auto* t = dynamic_cast<rt::TextBox*>(child(name).get());
    return t ? t->text() : "<none>";
  }
  // Taps the middle of the node's box on the stage and lets a frame pass.
  void tap(const rt::Node& n) {
    rt::Rect b = rt::boundsIn(n, nullptr);
    rt::headless::tap(h.stage(), b.x + b.w / 2, b.y + b.h / 2);
    h.tick();
  }
  void tap(const std::string& name) {
    rt::NodePtr n = child(name);
    ASSERT_TRUE(n) << name;
    tap(*n);
  }
  // Goes from the title into play at the record's label, past the start's delay.
  void play(const char* button = "play_btn") {
    tap(button);
    h.step(10);
  }
  // Lets the hosted level go as leaving does, so that the next hosting starts afresh.
  void dropLevel() {
    if (!doc) return;
    host->life.close();
    doc->discard();
    host->takeAll();
    rt::LocalStore::closeAll();
    host->life = rt::LifeToken::make();
    doc.reset();
    root.reset();
  }
  // Hosts the level over a seeded record (JSON) and continues it at its label.
  void continueGame(const std::string& record) {
    dropLevel();
    putFile("Zova1.store", record);
    ASSERT_TRUE(hostLevel());
    play("continue_btn");
  }
  std::shared_ptr<rt::Clip> slot(int i) { return clip("inventory_mc")->childAs<rt::Clip>("pos" + std::to_string(i)); }
  // The frame slot i shows, and its count text.
  int slotFrame(int i) { return slot(i)->frame().n; }
  std::string slotCount(int i) {
    auto* t = dynamic_cast<rt::TextBox*>(slot(i)->childNamed("txt").get());
    return t ? t->text() : "<none>";
  }
  static rt::Point centre(const rt::Node& n) {
    rt::Rect b = rt::boundsIn(n, nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  // A child of a child of the game timeline ("zm9.s1").
  rt::NodePtr inner(const std::string& outer, const std::string& name) {
    rt::NodePtr o = child(outer);
    return o && o->asGroup() ? o->asGroup()->childNamed(name) : nullptr;
  }
  // Presses slot i, moves the dragged copy to `to`, releases there and lets a frame pass.
  void dragSlot(int i, rt::Point to) {
    rt::Point from = centre(*slot(i));
    rt::headless::press(h.stage(), from.x, from.y);
    rt::headless::move(h.stage(), to.x, to.y);
    rt::headless::release(h.stage(), to.x, to.y);
    h.tick();
  }
  void dragSlot(int i, const rt::Node& onto) { dragSlot(i, centre(onto)); }
  // A record key as JSON; "undefined" when absent.
  std::string stored(const std::string& key) {
    rt::Value v = doc->record()->value(key);
    if (v.isUndefined()) return "undefined";
    auto text = rt::JsonCodec::encode(v);
    return text ? text.value() : "?";
  }
  bool playing(const std::string& sound) const {
    for (const auto& a : audio->active())
      if (a.sound == sound) return true;
    return false;
  }

  rt::headless::Harness h;
  rt::MoviePtr movie;
  std::shared_ptr<RecordingHost> host;
  rt::NodePtr root;
  std::shared_ptr<LevelOneDocument> doc;
  rt::RecordingAudio* audio = nullptr;
};

}  // namespace qh::levelone::test
