// The text field: focus by tap and by code, typing from the input frame in
// order, UTF-8 backspace, the limit, submit, the placeholder, the IME's
// unfinished word and the caret's blink and place.
#include "platform/ui/InputField.h"

#include <memory>

#include "UIFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFactory.h"

namespace tanglo::uitest {
namespace {

// Drives one text field from queued input and from direct calls, then checks four things: its
// text, its label, its caret and whether the input source is in text mode. Typing, backspace,
// submit and the IME word are queued on the scripted source and reach the field when the world
// steps a frame, so those tests queue, step and then check. Focus, Type, SetText and a click
// through the event system act at once and need no frame.
class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Input::SetSource below takes no world, so the current one is set first. TearDown clears
        // it before the fixture's own world is destroyed, which leaves no pointer to a dead world
        // for the next test.
        World::SetCurrent(&world);
        canvas = &MakeCanvas();
        events = &world.Service<UIEventSystem>();
        input = std::make_shared<ScriptedInputSource>();
        Input::SetSource(input);
        field = &UIFactory::MakeInputField(
            *canvas, "Comment", UIPlace::Center({0, 200}, {800, 120}), "Tell us more", 40);
        // Keeps each submitted text, so a test can check how often submit fired as well as what it
        // carried.
        field->onSubmit.AddListener([this](const std::string& t) { submitted.push_back(t); });
        UIFactory::MakeButton(*canvas, "Elsewhere", UIPlace::Center({0, -400}, {200, 100}),
                              "roundedRect", Color::White());
    }
    void TearDown() override {
        World::SetCurrent(nullptr);
        UIFixture::TearDown();
    }
    // What the label draws, which can differ from field->text(): the placeholder while empty and
    // unfocused, or the text plus the IME's word.
    std::string Shown() const { return field->textComponent()->text(); }
    bool CaretOn() const { return field->caret()->enabled(); }

    Node* canvas = nullptr;
    UIEventSystem* events = nullptr;
    std::shared_ptr<ScriptedInputSource> input;
    InputField* field = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, ATapFocusesAndTypingGoesInInOrder) {
    EXPECT_EQ(Shown(), "Tell us more");
    EXPECT_FALSE(CaretOn());
    input->Type("lost");  // not focused: nobody takes it
    world.StepFrame();
    EXPECT_EQ(field->text(), "");

    // Click returns an empty string when it worked and the reason when it did not.
    EXPECT_EQ(events->Click("Comment"), "");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input->textInputActive());
    EXPECT_EQ(Shown(), "");  // the placeholder leaves while focused

    // All three steps run in one frame and must keep their order: "ab", then "a", then "ac绳子".
    // Length counts characters, so it is 4 although the text takes 8 bytes.
    input->Type("ab");
    input->Backspace();
    input->Type("c绳子");
    world.StepFrame();
    EXPECT_EQ(field->text(), "ac绳子");
    EXPECT_EQ(field->Length(), 4);
    input->Backspace();  // a whole three-byte character
    world.StepFrame();
    EXPECT_EQ(field->text(), "ac绳");

    // Submit and the typing after it share a frame, so focus must end between the two and not at
    // the end of the frame. The submitted text stays in the field.
    input->Submit();
    input->Type("after");  // focus went with the enter
    world.StepFrame();
    EXPECT_EQ(submitted, (std::vector<std::string>{"ac绳"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input->textInputActive());
    EXPECT_EQ(field->text(), "ac绳");
}

TEST_F(InputFieldTest, TextIsCleanedAndLimited) {
    struct Case {
        std::string typed;
        bool multiLine;
        int limit;
        std::string kept;
    };
    // A limit of 0 means no limit, and other limits count characters, so 3 keeps nine bytes of
    // "绳子连". A single line drops line breaks, while a multi-line field turns "\r\n" and "\r" into
    // one "\n". The literals are split after \x01 and \xff because a hex escape would swallow the
    // "c" or "b" that follows.
    const Case cases[] = {
        {"a\tb\x01"
         "c",
         false, 0, "abc"},
        {"one\r\ntwo\rthree\n", false, 0, "onetwothree"},
        {"one\r\ntwo\rthree", true, 0, "one\ntwo\nthree"},
        {"bad\xff"
         "byte",
         false, 0,
         "bad\xEF\xBF\xBD"
         "byte"},
        {"绳子连线洞口", false, 3, "绳子连"},
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Empties the field first, so that text from the case before neither mixes in nor counts
        // against the limit.
        field->SetText("");
        field->SetMultiLine(c.multiLine);
        field->SetCharacterLimit(c.limit);
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
    // Lowering the limit cuts what is there.
    field->SetCharacterLimit(0);
    field->SetText("abcdef");
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, APressElsewhereOrHidingTheFieldPutsTheKeyboardAway) {
    field->Focus();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(events->Click("Elsewhere"), "");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input->textInputActive());

    field->Focus();
    // Hiding the node must blur the field within this call, as no frame runs before the checks.
    field->node().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input->textInputActive());
    field->Focus();  // hidden fields take no focus
    EXPECT_FALSE(field->isFocused());

    // Focusing one field blurs the other.
    field->node().SetActive(true);
    auto& other =
        UIFactory::MakeInputField(*canvas, "Other", UIPlace::Center({0, 0}, {800, 120}), "", 40);
    field->Focus();
    other.Focus();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other.isFocused());
    // The first field's blur must not switch off the text input that the second one has just asked
    // for.
    EXPECT_TRUE(input->textInputActive());
}

TEST_F(InputFieldTest, TheImeWordShowsAtTheCaretButIsNotText) {
    field->Focus();
    input->Type("我");
    input->SetComposition("ai");
    world.StepFrame();
    EXPECT_EQ(field->text(), "我");
    EXPECT_EQ(Shown(), "我ai");
    // The unfinished word is cleared in the same frame that brings the finished character, so the
    // label must not show both.
    input->SetComposition("");
    input->Type("爱");
    world.StepFrame();
    EXPECT_EQ(Shown(), "我爱");
}

TEST_F(InputFieldTest, TheCaretBlinksAfterTheTextAndMovesAsItGrows) {
    field->Focus();
    // Lets a frame place the caret before its x is read as the starting point.
    world.StepFrame();
    ASSERT_TRUE(CaretOn());
    float emptyX = RectTransform::Of(field->caret()->node())->anchoredPosition().x;
    input->Type("hello");
    world.StepFrame();
    float typedX = RectTransform::Of(field->caret()->node())->anchoredPosition().x;
    EXPECT_GT(typedX, emptyX + 40.f);  // five letters at size 40 push it right

    // Off for the second half of each second, on again after.
    int on = 0, off = 0;
    // Sixty steps of 1/60 s cover one whole blink, so the counts come out even wherever in the
    // cycle the loop starts. The tolerance of 2 allows for frames that land on a switch.
    for (int i = 0; i < 60; ++i) {
        world.StepFrame(1.0 / 60.0);
        (CaretOn() ? on : off)++;
    }
    EXPECT_NEAR(on, 30, 2);
    EXPECT_NEAR(off, 30, 2);
}

}  // namespace
}  // namespace tanglo::uitest
