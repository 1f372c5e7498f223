// Small UI trees for the widget tests: a world, a scaled canvas at a chosen
// screen size, and helpers that place rectangles, images and buttons the way
// screen builders do.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tanglo::uitest {

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    void TearDown() override { Screen::SetResolution(1080, 1920); }

    Node& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0, float match = 0.f) {
        Node& n = world.CreateNode(name);
        auto& canvas = n.AddComponent<Canvas>();
        canvas.SetSortOrder(sortOrder);
        n.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
        return n;
    }

    static Node& MakeRect(Node& parent, const std::string& name, Vector2 anchorMin,
                          Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        Node& n = parent.CreateChild(name);
        RectTransform::Ensure(n).Set(anchorMin, anchorMax, pivot, pos, size);
        return n;
    }

    // A centred-anchored box at `pos` (reference units from the parent's
    // centre) with an image that catches touches.
    static Node& MakeBox(Node& parent, const std::string& name, Vector2 pos, Vector2 size) {
        Node& n = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        n.AddComponent<Image>().SetShape("roundedRect");
        return n;
    }

    static Button& MakeButton(Node& parent, const std::string& name, Vector2 pos, Vector2 size,
                              int* clicks) {
        Node& n = MakeBox(parent, name, pos, size);
        auto& b = n.AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    World world;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

}  // namespace tanglo::uitest
