/*
 * Turns the engine's flat list of UI draw items into painter calls on the frame's two UI batches,
 * and measures texts for the engine's layout. Draw walks the list once, in order: it picks the
 * world or the screen painter, sets clip, grey and transform, then paints an image or a text.
 * StyleOf serves both Measure and Draw, so a text is measured with the style it is painted in.
 * Clip and grey are state held by the batches and are reset at the end.
 */
#include "frontend/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawItem.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/text/TextLayout.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {

namespace {

UiRect ToRect(const engine::UIRect& r) { return {r.Min(), r.Max()}; }

// The largest rect of the sprite's shape centred in `r`.
UiRect FitAspect(const UiRect& r, const SpriteInfo& s) {
  // A sprite without a positive size has no shape to keep, so the rect comes back unchanged and
  // the divisions below never meet a zero aspect.
  if (s.size.x <= 0 || s.size.y <= 0) return r;
  const glm::vec2 size = r.Size();
  const float aspect = static_cast<float>(s.size.x) / static_cast<float>(s.size.y);
  glm::vec2 fit = size;
  // Shrinks whichever side is too long for the sprite. A square sprite in a 200 by 100 rect gives
  // 2 > 1, so the width becomes 100; in a 100 by 200 rect the height does. The 1e-6 floor covers a
  // rect of zero height.
  if (size.x / std::max(size.y, 1e-6f) > aspect) {
    fit.x = size.y * aspect;
  } else {
    fit.y = size.x / aspect;
  }
  return UiRect::FromCenter(r.Center(), fit);
}

FillMethod ToFill(engine::Image::FillMethod m) {
  switch (m) {
    case engine::Image::FillMethod::Horizontal: return FillMethod::Horizontal;
    case engine::Image::FillMethod::Vertical: return FillMethod::Vertical;
    case engine::Image::FillMethod::Radial360: return FillMethod::Radial360;
  }
  return FillMethod::Horizontal;
}

}  // namespace

TextStyle CanvasRenderer::StyleOf(const engine::Text& text) {
  TextStyle style;
  style.size = static_cast<float>(text.FontSize());
  style.wrap = text.WordWrap();
  style.bold = text.Bold();
  using A = engine::TextAnchor;
  // Splits the anchor into two independent choices, the column here and the row in the next
  // switch: LowerCenter gives Center, then Bottom.
  switch (text.Alignment()) {
    case A::UpperLeft:
    case A::MiddleLeft:
    case A::LowerLeft: style.alignH = TextAlignH::Left; break;
    case A::UpperCenter:
    case A::MiddleCenter:
    case A::LowerCenter: style.alignH = TextAlignH::Center; break;
    case A::UpperRight:
    case A::MiddleRight:
    case A::LowerRight: style.alignH = TextAlignH::Right; break;
  }
  switch (text.Alignment()) {
    case A::UpperLeft:
    case A::UpperCenter:
    case A::UpperRight: style.alignV = TextAlignV::Top; break;
    case A::MiddleLeft:
    case A::MiddleCenter:
    case A::MiddleRight: style.alignV = TextAlignV::Middle; break;
    case A::LowerLeft:
    case A::LowerCenter:
    case A::LowerRight: style.alignV = TextAlignV::Bottom; break;
  }
  return style;
}

glm::vec2 CanvasRenderer::Measure(const engine::Text& text, float maxWidth) const {
  const TextStyle style = StyleOf(text);
  // Bold needs a loaded bold font, otherwise the regular one stands in. If that is null or not
  // loaded either, the engine's own estimate answers, so layout still gets a size.
  const FontAtlas* font = style.bold && bold_ && bold_->Loaded() ? bold_ : regular_;
  if (!font || !font->Loaded()) return engine::CanvasSystem::EstimateText(text, maxWidth);
  return TextLayout::Measure(*font, text.GetText(), style.wrap ? std::max(maxWidth, 0.0f) : 0.0f, style);
}

void CanvasRenderer::InstallMeasurer(engine::Scene& scene) const {
  if (auto* canvases = scene.GetSystem<engine::CanvasSystem>()) {
    // The lambda holds a bare pointer to this renderer, so the renderer must stay alive at the
    // same address for as long as the canvas system may call the measurer.
    canvases->SetTextMeasurer([this](const engine::Text& text, float maxWidth) { return Measure(text, maxWidth); });
  }
}

void CanvasRenderer::Draw(engine::Scene& scene, RenderFrame& frame) const {
  if (auto* canvases = scene.GetSystem<engine::CanvasSystem>()) Draw(canvases->DrawList(), frame);
}

void CanvasRenderer::Draw(const std::vector<engine::UIDrawItem>& items, RenderFrame& frame) const {
  UiPainter world(frame.worldUi, sprites_, regular_, bold_);
  UiPainter screen(frame.screenUi, sprites_, regular_, bold_);
  for (const engine::UIDrawItem& item : items) {
    const bool inWorld = item.canvas && item.canvas->GetRenderMode() == engine::Canvas::RenderMode::WorldSpace;
    UiBatch& batch = inWorld ? frame.worldUi : frame.screenUi;
    UiPainter& painter = inWorld ? world : screen;
    // Set for each item, even to false, so that one item's clip does not carry over to the next.
    // World-space items go unclipped even when marked as clipped.
    batch.SetClip(!inWorld && item.clipped, glm::vec4(item.clipRect.position, item.clipRect.size));
    batch.SetGrey(item.greyScale);
    painter.SetTransform(item.localToWorld);
    const UiRect rect = ToRect(item.rect);

    if (const engine::Image* image = item.image) {
      const SpriteInfo& sprite = sprites_.FindOrWhite(image->Sprite());
      const UiRect area = image->PreserveAspect() ? FitAspect(rect, sprite) : rect;
      switch (image->GetType()) {
        case engine::Image::Type::Simple: painter.Image(area, sprite, item.color); break;
        case engine::Image::Type::Sliced: painter.SlicedImage(area, sprite, item.color); break;
        case engine::Image::Type::Filled: {
          FillSettings fill;
          fill.method = ToFill(image->GetFillMethod());
          fill.origin = image->FillOrigin();
          fill.amount = image->FillAmount();
          fill.clockwise = image->FillClockwise();
          painter.FilledImage(area, sprite, item.color, fill);
          break;
        }
      }
    } else if (const engine::Text* text = item.text) {
      if (text->HasOutline()) {
        // The rim fades with the text and the groups above it.
        glm::vec4 rim = text->OutlineColor();
        rim.a *= item.color.a;
        painter.OutlinedText(rect, text->GetText(), StyleOf(*text), item.color, rim, text->OutlineWidth());
      } else {
        painter.Text(rect, text->GetText(), StyleOf(*text), item.color);
      }
    }
  }
  // The batches outlive this call, so what is added to them later must not inherit the last item's
  // clip or grey.
  frame.worldUi.SetClip(false);
  frame.screenUi.SetClip(false);
  frame.worldUi.SetGrey(0.0f);
  frame.screenUi.SetGrey(0.0f);
}

}  // namespace frontend
