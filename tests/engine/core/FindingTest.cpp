/*
 * Checks how objects and components are looked up, by name, tag, type and place in the hierarchy,
 * and how messages reach handlers by name. The searches run straight after the objects are built,
 * without a step, so lookups see new objects and changed active states at once. Inactive objects
 * are left out unless a search is passed true.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/TestScene.h"

using engine::GameObject;
using engine::Scene;
using test::Probe;

class Marker : public engine::Component {};

TEST(Finding, ByNameTagTypeAndNamePart) {
  Scene scene;
  GameObject& a = scene.CreateObject("Wagon_1");
  a.SetTag("Train");
  GameObject& b = scene.CreateObject("Wagon_2");
  b.SetTag("Train");
  b.AddComponent<Marker>();
  GameObject& hidden = scene.CreateObject("Wagon_3");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);

  EXPECT_EQ(scene.Find("Wagon_2"), &b);
  EXPECT_EQ(scene.Find("Wagon_3"), nullptr);  // inactive objects are not found by name
  EXPECT_EQ(scene.Find("Wagon"), nullptr);    // exact name only
  // Two objects carry the tag; the single search returns the one created first.
  EXPECT_EQ(scene.FindWithTag("Train"), &a);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Train").size(), 2u);
  EXPECT_EQ(scene.FindObjectsNameContains("Wagon").size(), 2u);
  EXPECT_EQ(scene.FindObjectsNameContains("Wagon", true).size(), 3u);
  // The marker on the inactive object is skipped here, and counted only by the search below.
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), b.GetComponent<Marker>());
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(Finding, ComponentsInChildrenAndParent) {
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  GameObject& mid = scene.CreateObject("mid", &root.transform());
  GameObject& leaf = scene.CreateObject("leaf", &mid.transform());
  Marker& m = leaf.AddComponent<Marker>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &m);
  root.AddComponent<Marker>();
  // The search includes the object it starts from, so the leaf finds its own marker.
  EXPECT_EQ(leaf.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
  mid.SetActive(false);
  // Switching off the middle object hides the leaf below it too, leaving only the root's own
  // marker.
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST(Finding, SendMessageCallsRegisteredHandlers) {
  Scene scene;
  GameObject& go = scene.CreateObject("chest");
  Probe& p = go.AddComponent<Probe>();
  int opened = 0;
  p.RegisterMessage("OnChestOpened", [&] { ++opened; });
  // The result tells whether a handler was registered under that name.
  EXPECT_TRUE(go.SendMessage("OnChestOpened"));
  EXPECT_FALSE(go.SendMessage("Nothing"));
  EXPECT_EQ(opened, 1);
}
