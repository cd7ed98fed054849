// The random player's checks, each shown by a level with that one fault:
// the real shell with the engine tests' level movie hosted as level 11, its
// controller breaking the game at every start screen. A level without a
// fault plays all its actions with no finding.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <memory>
#include <string>

#include "app/Monkey.h"
#include "engine/EngineFixtures.h"
#include "engine/HostedShell.h"
#include "runtime/storage/RecordFile.h"

namespace qh {
namespace {

enum class Fault { None, LockedInput, StripGap, DamagedRecord };

class FaultyLevel : public test::TraceController {
public:
  explicit FaultyLevel(Fault fault) : fault_(fault) {}
  void startHandler() override {
    TraceController::startHandler();
    switch (fault_) {
      case Fault::None: break;
      case Fault::LockedInput: gameMc->setInputLocked(true); break;  // and never given back
      case Fault::StripGap: placed[3] = true; break;                  // slots 1 and 2 free
      case Fault::DamagedRecord: std::ofstream(rt::RecordFile::pathOf("Zova11.config")) << "{\"saved\": "; break;
    }
  }

private:
  Fault fault_;
};

class Monkey : public test::HostedShell {
protected:
  app::MonkeyReport play(Fault fault, int actions) {
    startOnMap(11, QH_HOSTED_LEVEL_MOVIE, [fault] { return std::make_shared<FaultyLevel>(fault); });
    if (!hostLevel<FaultyLevel>()) return {};
    app::MonkeyWorld world{h.stage(), *shell, [this](double ms) { h.step(ms); },
                           [this] { return hostLevel<FaultyLevel>() ? std::string() : "not hosted"; }};
    return app::runMonkey(world, actions, 3);
  }
};

struct Found {
  const char* name;
  Fault fault;
  const char* finding;
};

void PrintTo(const Found& f, std::ostream* os) { *os << f.name; }

class MonkeyFinds : public Monkey, public ::testing::WithParamInterface<Found> {};

TEST_P(MonkeyFinds, TheFaultWithTheSeedAndTheActionsBeforeIt) {
  app::MonkeyReport r = play(GetParam().fault, 500);
  EXPECT_NE(r.finding.find(GetParam().finding), std::string::npos) << r.finding;
  EXPECT_NE(r.finding.find("monkey, seed 3, action "), std::string::npos) << r.finding;
  EXPECT_NE(r.finding.find("the actions before it:\n  #1 "), std::string::npos) << r.finding;
  EXPECT_LT(r.actions, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MonkeyFinds,
    ::testing::Values(Found{"LockedInput", Fault::LockedInput, "input to the level has been locked"},
                      Found{"StripGap", Fault::StripGap, "the inventory strip has slot 1 free while slot 3 holds an item"},
                      Found{"DamagedRecord", Fault::DamagedRecord, "a record does not read back: Zova11.config"}));

TEST_F(Monkey, ALevelWithoutAFaultPlaysEveryActionAndIsHostedAgainWhenLeft) {
  app::MonkeyReport r = play(Fault::None, 400);
  EXPECT_EQ(r.finding, "");
  EXPECT_EQ(r.actions, 400);
  EXPECT_GT(r.hostedAgain, 0);
  EXPECT_FALSE(r.quit);
}

}  // namespace
}  // namespace qh
