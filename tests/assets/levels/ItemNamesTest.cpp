// The level art's icon set names its items as the engine does: item F's
// icon is drawn for the name the engine shows while item F is pressed.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/LevelController.h"

TEST(LevelItemArt, NamesEveryItemAsTheEngineDoes) {
  std::ifstream in(QH_LEVEL_ITEMS);
  ASSERT_TRUE(in.is_open()) << QH_LEVEL_ITEMS;
  auto items = nlohmann::json::parse(in).at("items");
  const auto& names = qh::LevelController::strInventoryObject;
  ASSERT_EQ(items.size() + 1, names.size());
  for (std::size_t f = 1; f < names.size(); ++f)
    EXPECT_EQ(items[f - 1].at("name").get<std::string>(), names[f]) << "item " << f;
}
