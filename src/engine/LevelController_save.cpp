// LevelController: the level save record, its file and the copy-back.
#include <algorithm>
#include <memory>

#include "engine/FrameLabelVocabulary.h"
#include "engine/LevelController.h"
#include "engine/LevelFields.h"
#include "runtime/storage/RecordFile.h"

namespace qh {

rt::Value InventorySlotRecord::occupiedBy(int32_t item) {
  rt::Value v = rt::Value::newList();
  auto& l = *v.list();
  l.push_back(rt::Value(true));
  l.push_back(rt::Value(true));
  l.push_back(rt::Value(int(item)));
  l.push_back(rt::Value("i" + std::to_string(item)));
  return v;
}

std::optional<InventorySlotRecord> InventorySlotRecord::read(const rt::Value& stored) {
  auto l = stored.list();
  if (!l || l->size() < 4) return std::nullopt;
  auto isTrue = [](const rt::Value& v) { return v.isBool() && v.asBool(); };
  const rt::Value& frame = (*l)[2];
  const rt::Value& id = (*l)[3];
  if (!isTrue((*l)[0]) || !isTrue((*l)[1]) || !frame.isInt()) return std::nullopt;
  const int32_t item = frame.asInt();
  if (item < 1 || item > kItems || !id.isText() || id.asText() != "i" + std::to_string(item)) return std::nullopt;
  return InventorySlotRecord{true, true, item, id.asText()};
}

void LevelController::initsharedobj() {
  sharedobj.data.clear();
  sharedobj.clear = [this] { clean(); };
  rt::RecordFile::Read r = rt::RecordFile::read(f);
  if (r.status == rt::RecordFile::Status::Ok && r.value.isMap()) {
    sharedobj.data = *r.value.map();
    return;
  }
  // A file that holds no record (empty, undecodable, a list, a null) gives
  // the empty record. It is kept aside, since the next write point (Play
  // at the latest) would otherwise replace the only copy without a trace.
  if (r.status != rt::RecordFile::Status::Missing) rt::RecordFile::moveAside(f, f + ".damaged");
}

void LevelController::saveData() {
  // A shallow copy: the map's lists stay shared, which writing never changes.
  (void)rt::RecordFile::write(f, rt::Value(std::make_shared<rt::ValueMap>(sharedobj.data)));
}

void LevelController::clean() {
  sharedobj.data = rt::ValueMap{};
  saveData();
}

bool LevelController::hasSavedMarker() const {
  const rt::Value* v = sharedobj.data.find("saved");
  return v && !v->isUndefined() && !v->isNull();
}

void LevelController::sharedfun() {
  const rt::ValueMap& data = sharedobj.data;
  // The resume label is taken only when it names a room or a view that the
  // art timeline carries. Continue goes there: a label the art lacks would
  // land on no scene, "cong" would pay a completion, "start" or "game"
  // would run the set-up again, and a close-up has no scene to return to.
  rt::Value label = data.get("labelname");
  const bool resumable = label.isText() && isResumeLabel(label.asText()) && gameMc &&
                         gameMc->frameOfLabel(label.asText()).has_value();
  currentlabel = resumable ? label.asText() : "main1";
  // The runtime's conversion saturates at the 32-bit range; a negative
  // time would rate any game at five stars and show a negative clock.
  timeCount = std::max(0, data.get("timeCount").toInt32());
  for (const FieldEntry& e : fieldTable().entries) {
    if (!e.mirrored) continue;
    rt::Value v = data.get(e.name);
    if (e.kind == FieldEntry::Kind::Flag)
      *e.flagAt(*this, e.index) = v.truthy();
    else
      *e.intAt(*this, e.index) = v.toInt32();
  }
}

void LevelController::enterScene(std::string_view label) {
  currentlabel = std::string(label);
  sharedobj.data.set("labelname", rt::Value(currentlabel));
  sharedobj.data.set("saved", rt::Value("saved"));
}

}  // namespace qh
