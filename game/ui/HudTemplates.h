#pragma once

namespace game {

class TemplateRegistry;
class UiContent;

// The object templates of the head-up display, drawn as `content` says (it must outlive the
// registry): "LevelUIProgress", one marker of the wave strip (pooled).
class HudTemplates {
 public:
  static void Register(TemplateRegistry& registry, const UiContent& content);
};

}  // namespace game
