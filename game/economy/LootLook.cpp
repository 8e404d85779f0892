/*
 * Reads the look of loot effects from a content document into the LootLook members. Each section
 * goes through the same two steps: Known reports keys it does not expect, then the readers fill
 * the members, with limits on most numbers. Problems are reported as diagnostics and reading goes
 * on, so one pass can list several. The overload that takes a path opens the document and judges
 * success by whether diagnostics were added.
 */
#include "game/economy/LootLook.h"

#include <initializer_list>
#include <string_view>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

namespace game {

namespace {

using engine::content::Field;

// Compares every member with the accepted keys and puts the error on the member itself. It only
// reports, so a key newly read in Load must also be added to that section's list.
void Known(const Field& f, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : f.Members()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) value.Error("unknown field");
  }
}

// The current value is passed as the fallback, so a default set in the member survives a missing
// key.
void Color(const Field& f, std::string_view key, glm::vec4& value) { value = f.Color(key, value); }

// A missing key leaves the value alone, and so does a name that matches no ease.
void Ease(const Field& f, std::string_view key, engine::Ease& value) {
  if (!f.Has(key)) return;
  const Field e = f[key];
  const std::string name = e.String();
  if (auto ease = engine::EaseFromName(name)) {
    // Only text that names no ease gets this message; a value of another kind is not described as
    // an unknown name.
    value = *ease;
  } else if (e.IsString()) {
    e.Error("unknown ease \"" + name + "\" (expected a name such as InQuad or OutBack)");
  }
}

}  // namespace

void LootLook::Load(const Field& root) {
  // "comment" is accepted at the top level but never read, which leaves room for a note in the
  // document. The sections do not accept it.
  Known(root, {"enemy", "panel", "label", "item", "trail", "coin", "comment"});

  const Field e = root["enemy"];
  Known(e, {"explosionRadius", "maxResourceItemsPerType", "maxFlyingCoinsPerType", "trailTravelDuration"});
  // The minimum equals the shortest distance SpawnBurst draws, so an accepted radius never falls
  // below the lower end of that range.
  e.ReadAtLeast("explosionRadius", enemy.explosionRadius, 0.5);
  // Zero is allowed here and for the coins: the count is capped at 0 and none are spawned.
  e.ReadAtLeast("maxResourceItemsPerType", enemy.maxResourceItemsPerType, 0);
  e.ReadAtLeast("maxFlyingCoinsPerType", enemy.maxFlyingCoinsPerType, 0);
  e.ReadPositive("trailTravelDuration", enemy.trailTravelDuration);

  const Field p = root["panel"];
  Known(p, {"slots", "offset", "slotSize", "iconSize", "fontSize", "background", "textColor", "outlineColor",
            "outlineWidth"});
  p.ReadAtLeast("slots", panel.slots, 0);
  p.ReadAtLeast("offset", panel.offset, 0.0);
  if (p.Has("slotSize")) {
    const glm::vec2 size = p["slotSize"].Vec2(panel.slotSize);
    // The size is taken whole or not at all: 80 by 0 is reported and the previous width and height
    // both stay.
    if (p["slotSize"].Require(size.x > 0.0f && size.y > 0.0f, "must be positive")) panel.slotSize = size;
  }
  p.ReadPositive("iconSize", panel.iconSize);
  p.ReadAtLeast("fontSize", panel.fontSize, 1);
  Color(p, "background", panel.background);
  Color(p, "textColor", panel.textColor);
  Color(p, "outlineColor", panel.outlineColor);
  p.ReadAtLeast("outlineWidth", panel.outlineWidth, 0.0);

  const Field l = root["label"];
  Known(l, {"height", "unitsPerMeter", "fontSize", "iconSize", "outlineColor", "outlineWidth", "rise", "lineScale",
            "growDuration", "hold", "fade"});
  l.ReadAtLeast("height", label.height, 0.0);
  l.ReadPositive("unitsPerMeter", label.unitsPerMeter);
  l.ReadAtLeast("fontSize", label.fontSize, 1);
  l.ReadPositive("iconSize", label.iconSize);
  Color(l, "outlineColor", label.outlineColor);
  l.ReadAtLeast("outlineWidth", label.outlineWidth, 0.0);
  l.ReadAtLeast("rise", label.rise, 0.0);
  l.ReadPositive("lineScale", label.lineScale);
  // The label's times may be 0, which drops that phase, while the line scale must be positive for
  // the text to be visible.
  l.ReadAtLeast("growDuration", label.growDuration, 0.0);
  l.ReadAtLeast("hold", label.hold, 0.0);
  l.ReadAtLeast("fade", label.fade, 0.0);

  const Field i = root["item"];
  Known(i, {"size", "jumpHeight", "bounceHeight1", "bounceHeight2", "fallDuration", "bounceDuration1",
            "bounceDuration2", "waitBeforeBounceDuration", "finalScaleDuration", "finalScaleAmount", "starBurst"});
  // A reference into the item's settings, so the reads below write straight into item.motion; the
  // coin section does the same with its Look.
  ResourceItemAnimation::AnimationSettings& m = item.motion;
  i.ReadPositive("size", item.size);
  i.ReadAtLeast("jumpHeight", m.jumpHeight, 0.0);
  i.ReadAtLeast("bounceHeight1", m.bounceHeight1, 0.0);
  i.ReadAtLeast("bounceHeight2", m.bounceHeight2, 0.0);
  i.ReadPositive("fallDuration", m.fallDuration);
  i.ReadPositive("bounceDuration1", m.bounceDuration1);
  i.ReadPositive("bounceDuration2", m.bounceDuration2);
  i.ReadAtLeast("waitBeforeBounceDuration", m.waitBeforeBounceDuration, 0.0);
  i.ReadPositive("finalScaleDuration", m.finalScaleDuration);
  i.ReadPositive("finalScaleAmount", m.finalScaleAmount);
  // Taken as plain text; nothing here checks that the name refers to an existing effect.
  item.starBurst = i.String("starBurst", item.starBurst);

  const Field t = root["trail"];
  Known(t, {"size", "color", "time", "width"});
  t.ReadPositive("size", trail.size);
  Color(t, "color", trail.color);
  t.ReadPositive("time", trail.time);
  t.ReadPositive("width", trail.width);

  const Field c = root["coin"];
  Known(c, {"size", "ease", "plainScale", "plainGrow", "plainDelay", "explodeDelay", "explodeScale", "explodeGrow",
            "explodeRadius", "explodeDuration", "flightDuration"});
  FlyingUiCoin::Look& f = coin.motion;
  c.ReadPositive("size", coin.size);
  Ease(c, "ease", coin.ease);
  c.ReadPositive("plainScale", f.plainScale);
  c.ReadAtLeast("plainGrow", f.plainGrow, 0.0);
  c.ReadAtLeast("plainDelay", f.plainDelay, 0.0);
  // This is the upper end of a random range that starts at 0, so a negative value would turn the
  // range around.
  c.ReadAtLeast("explodeDelay", f.explodeDelay, 0.0);
  c.ReadPositive("explodeScale", f.explodeScale);
  c.ReadAtLeast("explodeGrow", f.explodeGrow, 0.0);
  // A radius of 0 is valid and makes the coin burst in place before it flies.
  c.ReadAtLeast("explodeRadius", f.explodeRadius, 0.0);
  c.ReadAtLeast("explodeDuration", f.explodeDuration, 0.0);
  c.ReadAtLeast("flightDuration", f.flightDuration, 0.0);
}

bool LootLook::Load(const std::string& path, engine::content::ContentDiagnostics& diagnostics) {
  // The diagnostics may already hold entries from other documents, so only the difference counts:
  // 3 before and 3 after is success, 3 before and 4 after is failure. A failed load is not rolled
  // back; fields already read keep their new values.
  const std::size_t before = diagnostics.Count();
  const auto doc = engine::content::ContentDocument::Load(path, diagnostics, std::string("content/") + kFile);
  if (doc.Loaded()) Load(doc.Root());
  return diagnostics.Count() == before;
}

}  // namespace game
