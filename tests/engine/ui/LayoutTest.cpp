#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::ContentSizeFitter;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIRect;
using uitest::ExpectRect;
using uitest::UiFixture;

namespace {

// A 1000×200 row at the screen's lower-left corner, children 100×50, 200×80 and 150×60, spacing
// 10, padding left 20, right 0, top 5, bottom 0.
struct RowFixture : UiFixture {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& row = Element("row", canvas.gameObject(), {0, 0}, {1000, 200});
  HorizontalLayoutGroup& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  std::vector<RectTransform*> items;

  RowFixture() {
    group.SetSpacing(10);
    group.SetPadding({20, 0, 5, 0});
    for (glm::vec2 size : {glm::vec2(100, 50), glm::vec2(200, 80), glm::vec2(150, 60)}) {
      items.push_back(&Element("item" + std::to_string(items.size()), row.gameObject(), {0, 0}, size));
    }
  }

  std::vector<UIRect> Rects() {
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    std::vector<UIRect> out;
    for (RectTransform* i : items) out.push_back(i->ScreenRect());
    return out;
  }
};

struct AlignCase {
  TextAnchor alignment;
  float firstX;    // the row is 490 wide; the room 1000
  float topGap;    // from the row's top edge down to the child's top, for the 50-high child
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << "alignment " << static_cast<int>(c.alignment); }

class RowAlignmentTest : public RowFixture, public ::testing::WithParamInterface<AlignCase> {};

}  // namespace

TEST_P(RowAlignmentTest, ChildrenKeepTheirSizesAndLineUp) {
  group.SetChildAlignment(GetParam().alignment);
  const std::vector<UIRect> r = Rects();
  const float x = GetParam().firstX;
  ExpectRect(r[0], {{x, 200 - GetParam().topGap - 50}, {100, 50}});
  EXPECT_FLOAT_EQ(r[1].XMin(), x + 110);
  EXPECT_FLOAT_EQ(r[2].XMin(), x + 320);
  EXPECT_FLOAT_EQ(r[1].Width(), 200);
}

INSTANTIATE_TEST_SUITE_P(Alignments, RowAlignmentTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 20, 5},
                                           AlignCase{TextAnchor::MiddleCenter, 275, 77.5f},  // 20 + 510 / 2; 5 + 145 / 2
                                           AlignCase{TextAnchor::LowerRight, 530, 150}));

TEST_F(RowFixture, ControlledWidthsShareTheRoomByFlexibility) {
  group.SetChildControlWidth(true);
  const float preferred[] = {100, 200, 300};
  for (int i = 0; i < 3; ++i) items[i]->gameObject().AddComponent<LayoutElement>().SetPreferredWidth(preferred[i]);
  items[1]->gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(1);
  // Preferred row: 20 + 600 + 20 = 640; the 360 left over all go to the flexible one.
  std::vector<UIRect> r = Rects();
  EXPECT_FLOAT_EQ(r[0].Width(), 100);
  EXPECT_FLOAT_EQ(r[1].Width(), 560);
  EXPECT_FLOAT_EQ(r[2].XMin(), 20 + 100 + 10 + 560 + 10);
  // Forcing every child to expand gives each a share of at least 1: the 360 split three ways.
  group.SetChildForceExpandWidth(true);
  r = Rects();
  EXPECT_FLOAT_EQ(r[0].Width(), 100 + 120);
  EXPECT_FLOAT_EQ(r[1].Width(), 200 + 120);
  // Too little room: widths shrink from preferred toward minimum (here 0).
  group.SetChildForceExpandWidth(false);
  row.SetSizeDelta({340, 200});  // 20 + 20 spacing leave 300 of the 600 preferred
  r = Rects();
  EXPECT_FLOAT_EQ(r[0].Width(), 50);
  EXPECT_FLOAT_EQ(r[2].Width(), 150);
}

TEST_F(RowFixture, ControlledHeightsFillOrPrefer) {
  group.SetChildControlHeight(true);
  items[0]->gameObject().AddComponent<LayoutElement>().SetPreferredHeight(120);
  std::vector<UIRect> r = Rects();
  ExpectRect(r[0], {{20, 75}, {100, 120}});
  EXPECT_FLOAT_EQ(r[1].Height(), 0);  // nothing asks for height
  group.SetChildForceExpandHeight(true);
  r = Rects();
  EXPECT_FLOAT_EQ(r[1].Height(), 195);  // the inner height
  EXPECT_FLOAT_EQ(r[1].YMin(), 0);
}

TEST_F(RowFixture, IgnoredAndSwitchedOffChildrenStepAside) {
  items[0]->gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  items[0]->SetAnchoredPosition({700, 100});  // an animated notification keeps its place
  items[2]->gameObject().SetActive(false);
  std::vector<UIRect> r = Rects();
  ExpectRect(r[0], {{700, 100}, {100, 50}});
  EXPECT_FLOAT_EQ(r[1].XMin(), 20);
  // Back in the layout (as after the animation), it takes its slot again.
  items[0]->gameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(false);
  r = Rects();
  EXPECT_FLOAT_EQ(r[0].XMin(), 20);
  EXPECT_FLOAT_EQ(r[1].XMin(), 130);
}

TEST_F(RowFixture, ContentSizeFitterGrowsWithItsItems) {
  ContentSizeFitter& fitter = row.gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  Rects();
  EXPECT_FLOAT_EQ(row.Size().x, 490);
  Element("extra", row.gameObject(), {0, 0}, {40, 40});
  scene.Step();  // the interface lays out every step
  EXPECT_FLOAT_EQ(row.Size().x, 540);
  EXPECT_FLOAT_EQ(row.Size().y, 200);
}

TEST_F(RowFixture, TextsAskForTheirMeasuredWidth) {
  group.SetChildControlWidth(true);
  engine::Text& label = items[1]->gameObject().AddComponent<engine::Text>();
  label.SetText("Wave\n1/3");
  label.SetFontSize(40);
  // The estimate: 4 characters × 20 on the longer line.
  EXPECT_FLOAT_EQ(Rects()[1].Width(), 80);
  canvases.SetTextMeasurer([](const engine::Text& t, float) { return glm::vec2(7.0f * static_cast<float>(t.GetText().size()), 10); });
  EXPECT_FLOAT_EQ(Rects()[1].Width(), 56);
  EXPECT_FLOAT_EQ(LayoutRebuilder::PreferredSize(*items[1], 1), 10);
}
