// Toggle and slider values: who is told of a change and when, what the
// finger does to them, and how the slider shows its value.
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include "UIFixture.h"
#include "platform/core/DebugCapture.h"
#include "platform/ui/UIEventSystem.h"

namespace tanglo::uitest {
namespace {

// Changes toggles and sliders through setters, clicks and pointer calls, and checks the result
// straight after each call, without stepping a frame. Listeners append what they hear to a list,
// and comparing that list at the end proves the order of the notices and that no extra one was
// sent. Pointer positions and screen rectangles are in pixels on the 1080 x 1920 screen.
class ToggleSliderTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas();
        events = &world.Service<UIEventSystem>();
    }
    Node* canvas = nullptr;
    UIEventSystem* events = nullptr;
};

TEST_F(ToggleSliderTest, ToggleTellsEveryChangeFromClicksAndCode) {
    Node& n = MakeBox(*canvas, "Vibration", {0, 0}, {200, 100});
    auto& toggle = n.AddComponent<Toggle>();
    Node& check = MakeBox(n, "Check", {0, 0}, {50, 50});
    // The toggle shows and hides this image to match its state, starting now: it is off, so the
    // mark disappears at once.
    toggle.SetGraphic(check.GetComponent<Image>());
    std::vector<bool> told;
    toggle.onValueChanged.AddListener([&](bool v) { told.push_back(v); });
    EXPECT_FALSE(check.GetComponent<Image>()->enabled());

    EXPECT_EQ(events->Click("Vibration"), "");
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.GetComponent<Image>()->enabled());
    EXPECT_EQ(events->Click("Vibration"), "");  // the check mark passes the touch up
    EXPECT_FALSE(toggle.isOn());

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);  // no change, no word
    // Silent for listeners, but the check mark must still follow the value.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.GetComponent<Image>()->enabled());
    // Two clicks and the first SetIsOn(true) give the three entries. The repeated true and the
    // silent false add none.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));

    toggle.SetInteractable(false);
    EXPECT_EQ(events->Click("Vibration"), "Canvas/Vibration is not interactable");
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(ToggleSliderTest, SliderClampsRoundsAndTellsChanges) {
    Node& n = MakeBox(*canvas, "Progress", {0, 0}, {500, 40});
    auto& slider = n.AddComponent<Slider>();
    std::vector<float> told;
    slider.onValueChanged.AddListener([&](float v) { told.push_back(v); });

    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    // Above the starting maximum of 1, so it is clamped, and listeners hear 1 and not 7.
    slider.SetValue(7.f);
    EXPECT_EQ(slider.value(), 1.f);
    slider.SetValueWithoutNotify(0.5f);
    slider.SetMaxValue(10.f);  // the value stays where it is inside wider bounds
    EXPECT_EQ(slider.value(), 0.5f);
    // 0.5 on a range of 0 to 10 is 0.05 of the way along.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.05f);
    slider.SetWholeNumbers(true);  // 0.5 rounds up to 1, and says so
    slider.SetMinValue(2.f);       // below the new minimum: raised to it
    EXPECT_EQ(slider.value(), 2.f);
    // In order: 0.25 once despite two calls, 1 from the clamped 7, 1 from rounding 0.5, and 2 from
    // the raised minimum. The silent 0.5 and the wider maximum add nothing.
    EXPECT_EQ(told, (std::vector<float>{0.25f, 1.f, 1.f, 2.f}));

    DebugCapture capture;
    // NaN and infinity are refused: the value and the bound stay as they were, and each call logs
    // one error.
    slider.SetValue(std::nanf(""));
    slider.SetMaxValue(INFINITY);
    EXPECT_EQ(slider.value(), 2.f);
    EXPECT_EQ(slider.maxValue(), 10.f);
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 2u);
}

TEST_F(ToggleSliderTest, SliderFillAndHandleShowTheValue) {
    Node& n = MakeBox(*canvas, "Progress", {0, 0}, {500, 40});
    auto& slider = n.AddComponent<Slider>();
    // Stretched over the whole slider without margins, so fractions of the value map straight onto
    // the 500 unit bar.
    Node& area = MakeRect(n, "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Node& fill = MakeRect(area, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Node& handle = MakeRect(area, "Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    slider.SetFillRect(RectTransform::Of(fill));
    slider.SetHandleRect(RectTransform::Of(handle));
    slider.SetValue(0.3f);
    // The slider spans 290..790 on screen.
    ExpectRectNear(RectTransform::Of(fill)->screenRect(), {290, 940, 150, 40});
    // The handle is centred on the value: 290 + 0.3 * 500 = 440, less half its width of 20, gives
    // 430.
    ExpectRectNear(RectTransform::Of(handle)->screenRect(), {430, 940, 20, 40});
    slider.SetDirection(SliderDirection::RightToLeft);
    // The fill now grows from the right end: 790 - 150 = 640.
    ExpectRectNear(RectTransform::Of(fill)->screenRect(), {640, 940, 150, 40});
}

TEST_F(ToggleSliderTest, FingerSetsTheSliderAlongItsTrack) {
    Node& n = MakeBox(*canvas, "Volume", {0, 0}, {500, 40});
    auto& slider = n.AddComponent<Slider>();
    slider.SetMaxValue(100.f);
    // The press itself sets the value: 125 of 500 pixels is a quarter of the track, so 25 of 100.
    events->PointerDown({290 + 125, 960});
    EXPECT_NEAR(slider.value(), 25.f, 1e-3f);
    events->PointerMove({290 + 400, 900});  // off the bar vertically still follows
    EXPECT_NEAR(slider.value(), 80.f, 1e-3f);
    // Far past the right end, the value stops at the maximum.
    events->PointerMove({2000, 960});
    EXPECT_EQ(slider.value(), 100.f);
    events->PointerUp({2000, 960});
    slider.SetInteractable(false);
    // The left end would give 0 if the slider still listened, so an unchanged 100 shows that the
    // press was ignored.
    events->PointerDown({290, 960});
    EXPECT_EQ(slider.value(), 100.f);
    events->PointerUp({290, 960});
}

}  // namespace
}  // namespace tanglo::uitest
