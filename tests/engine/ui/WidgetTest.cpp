#include <gtest/gtest.h>

#include <cstring>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using ui_test::UiWorld;

TEST(RectTransform, AnchorsPivotAndParentsPlaceTheRectangle) {
    UiWorld u;
    EXPECT_FLOAT_EQ(u.canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    // Anchored to the bottom-right corner, pivot at its own bottom-right.
    RectTransform* r = UiBuilder::Rect(u.root(), "Corner", Vector2(-10, 20), Vector2(200, 100), Vector2(1, 0));
    r->pivot = Vector2(1, 0);
    EXPECT_EQ(r->LocalToCanvas(Vector2(0)), Vector2(540 - 10, -960 + 20));
    EXPECT_EQ(r->rect().min(), Vector2(-200, 0));
    // The anchored position is the local position: moving one moves the other.
    r->transform().SetLocalPosition({5, 6, 0});
    EXPECT_EQ(r->anchoredPosition(), Vector2(5, 6));
    // A stretched child fills its parent; a scaled and turned parent carries it along.
    RectTransform* box = UiBuilder::Rect(u.root(), "Box", Vector2(100, 0), Vector2(200, 100));
    RectTransform* fill = UiBuilder::Stretch(box->transform(), "Fill");
    EXPECT_EQ(fill->size(), Vector2(200, 100));
    box->transform().SetLocalScale(Vector3(2.0f));
    box->transform().SetLocalEulerAngles({0, 0, 90});
    Vector2 p = fill->LocalToCanvas(Vector2(100, 0));  // right edge of the fill
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 200.0f, 1e-3f);
    EXPECT_TRUE(fill->ContainsScreenPoint(UiWorld::Px(100, 190)));
    EXPECT_FALSE(fill->ContainsScreenPoint(UiWorld::Px(300, 0)));
}

TEST(Canvas, ScalesTheReferenceLayoutToTheWindow) {
    UiWorld u;
    Canvas* c = u.canvas->GetComponent<Canvas>();
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    EXPECT_EQ(c->size(), Vector2(1080, 1920));
    EXPECT_EQ(c->ScreenToCanvas(Vector2(270, 480)), Vector2(0, 0));
    Screen::SetSize(1080, 1080);  // square: between width and height
    EXPECT_GT(c->scaleFactor(), 0.56f);
    EXPECT_LT(c->scaleFactor(), 1.0f);
}

// The canvases kept as they switch on and off still come back to front by sortingOrder, then
// by when they were made, whatever order they were switched on in.
TEST(Canvas, DrawOrderFollowsSortingOrderThenCreationAcrossSwitchingOnAndOff) {
    UiWorld u;
    Canvas* first = u.canvas->GetComponent<Canvas>();
    Canvas* top = UiBuilder::Canvas(u.world.scene(), "Top", 5)->GetComponent<Canvas>();
    Canvas* second = UiBuilder::Canvas(u.world.scene(), "Second")->GetComponent<Canvas>();
    Canvas* nested = UiBuilder::Canvas(u.world.scene(), "Nested")->GetComponent<Canvas>();
    nested->transform().SetParent(&u.root(), false);  // only root canvases draw on their own
    using List = std::vector<Canvas*>;
    EXPECT_EQ(Canvas::InDrawOrder(u.world.scene()), (List{first, second, top}));

    first->gameObject().SetActive(false);
    second->SetEnabled(false);
    EXPECT_EQ(Canvas::InDrawOrder(u.world.scene()), (List{top}));
    second->SetEnabled(true);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Canvas::InDrawOrder(u.world.scene()), (List{first, second, top}));

    u.world.scene().Destroy(&second->gameObject());  // gone at once, though freed at the frame's end
    EXPECT_EQ(Canvas::InDrawOrder(u.world.scene()), (List{first, top}));
    u.world.Frame();
    EXPECT_EQ(Canvas::InDrawOrder(u.world.scene()), (List{first, top}));
}

TEST(HitTest, TheTopMostElementTakesThePressAndBlocksWhatIsBelow) {
    UiWorld u;
    int under = 0, over = 0;
    Button* below = UiBuilder::MakeButton(u.root(), "Below", "Below", Vector2(0), Vector2(400, 200), Colors::white);
    below->onClick.AddListener([&] { ++under; });
    Button* above =
        UiBuilder::MakeButton(u.root(), "Above", "Above", Vector2(150, 0), Vector2(400, 200), Colors::white);
    above->onClick.AddListener([&] { ++over; });
    u.Tap({100, 0});  // both are under the point; the later sibling is on top
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    u.Tap({-150, 0});
    EXPECT_EQ(under, 1);
    // A plain panel on top with no handler swallows the press.
    UiBuilder::Panel(u.root(), "Cover", Vector2(0), Vector2(1080, 300), Color(0, 0, 0, 0.5f));
    u.Tap({-150, 0});
    EXPECT_EQ(under, 1);
    // Unless it lets raycasts through.
    u.root().Find("Cover")->gameObject().GetComponent<Image>()->raycastTarget = false;
    u.Tap({-150, 0});
    EXPECT_EQ(under, 2);
    // A release off the button is no click.
    u.Down({-150, 0});
    u.Up({-150, 500});
    EXPECT_EQ(under, 2);
}

TEST(Button, ListenersRunOverASnapshotAndRemoveAllKeepsTheScenesOnes) {
    UiWorld u;
    Button* b = UiBuilder::MakeButton(u.root(), "B", "Go", Vector2(0), Vector2(300, 120), Colors::white);
    std::vector<std::string> calls;
    b->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    int selfToken = 0;
    selfToken = b->onClick.AddListener([&] {
        calls.push_back("once");
        b->onClick.RemoveListener(selfToken);
    });
    int otherToken = 0;
    b->onClick.AddListener([&] {
        calls.push_back("remover");
        b->onClick.RemoveListener(otherToken);  // the next one still runs this time
    });
    otherToken = b->onClick.AddListener([&] { calls.push_back("other"); });
    u.Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "once", "remover", "other"}));
    calls.clear();
    u.Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "remover"}));
    b->onClick.RemoveAllListeners();
    calls.clear();
    u.Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
    // Not interactable (itself, or through a group above): no click.
    b->interactable = false;
    u.Tap({0, 0});
    b->interactable = true;
    u.canvas->AddComponent<CanvasGroup>()->interactable = false;
    u.Tap({0, 0});
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Toggle, FlipsOnClickAndTellsOnlyRealChanges) {
    UiWorld u;
    Toggle* t = UiBuilder::MakeToggle(u.root(), "Sound", "Sound", Vector2(0), false);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    u.Tap({0, 0});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic->enabled());
    t->SetIsOn(true);  // no change, no event
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->graphic->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST(Slider, PressAndDragSetTheValueWithinItsRange) {
    UiWorld u;
    Slider* s = UiBuilder::MakeSlider(u.root(), "Volume", Vector2(0), Vector2(600, 40), 0.0f, 10.0f, 5.0f);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.5f);
    u.Down({150, 0});
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    u.Move({900, 0});  // dragged past the end
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    u.Move({-150, 0});
    u.Up({-150, 0});
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.25f);
    s->wholeNumbers = true;
    s->SetValue(3.4f);
    EXPECT_EQ(s->value(), 3.0f);
    s->SetValue(3.0f);
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 10.0f, 2.5f, 3.0f}));
}

TEST(InputField, TypesDeletesAndLosesFocusOnReturnOrAPressElsewhere) {
    UiWorld u;
    InputField* f = UiBuilder::MakeInputField(u.root(), "Name", "Your name", Vector2(0), Vector2(600, 100));
    f->characterLimit = 5;
    std::vector<std::string> ended;
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    u.Type("ignored");  // not focused yet
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(f->placeholder->enabled());
    u.Tap({0, 0});
    EXPECT_TRUE(f->isFocused());
    u.Type("Zoë");
    u.Type("xyz");  // over the limit of five characters
    EXPECT_EQ(f->text(), "Zoëxy");
    u.Key(Key::Backspace);
    u.Key(Key::Backspace);
    u.Key(Key::Backspace);
    EXPECT_EQ(f->text(), "Zo");  // a two-byte character goes as one
    u.Key(Key::Return);
    EXPECT_FALSE(f->isFocused());
    u.Tap({0, 0});
    u.Type("e");
    u.Tap({0, 600});  // elsewhere
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo", "Zoe"}));
    EXPECT_FALSE(f->placeholder->enabled());
}

TEST(CanvasGroup, AlphaMultipliesDownAndRaycastsCanPassThrough) {
    UiWorld u;
    GameObject* panel = &UiBuilder::Rect(u.root(), "Panel", Vector2(0), Vector2(1080, 1920))->gameObject();
    auto* outer = panel->AddComponent<CanvasGroup>();
    Button* b = UiBuilder::MakeButton(panel->transform(), "B", "B", Vector2(0), Vector2(300, 120), Colors::white);
    auto* inner = b->gameObject().AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b->gameObject()), 0.25f);
    UiMesh mesh;
    UiRenderer::BuildCanvas(*u.canvas->GetComponent<Canvas>(), mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_FLOAT_EQ(mesh.vertices.front().a, 0.25f);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    outer->blocksRaycasts = false;
    u.Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    outer->blocksRaycasts = true;
    u.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

// Texts keep their layout and the drawing keeps each element's placement while a canvas is
// built; each change between two builds (the words, the size, a parent's place) still shows in
// the next one exactly as a freshly made element would draw it.
TEST(UiRenderer, ABuildShowsWhatChangedSinceTheLastOne) {
    UiWorld u;
    Canvas& canvas = *u.canvas->GetComponent<Canvas>();
    struct Look {
        std::string text;
        float fontSize;
        Vector2 at;
    };
    auto make = [&](const Look& k) {
        RectTransform* box = UiBuilder::Rect(u.root(), "Box", k.at, Vector2(600, 200));
        return UiBuilder::Label(box->transform(), "Label", k.text, k.fontSize, Vector2(0), Vector2(600, 200));
    };
    auto build = [&] {
        UiMesh mesh;
        UiRenderer::BuildCanvas(canvas, mesh);
        return mesh.vertices;
    };
    auto same = [](const std::vector<UiVertex>& a, const std::vector<UiVertex>& b) {
        return !a.empty() && a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(UiVertex)) == 0;
    };
    Text* label = make({"Go", 48.0f, Vector2(0)});
    GameObject& box = label->transform().parent()->gameObject();
    std::vector<UiVertex> before = build();
    const Look steps[] = {{"Go on", 48.0f, Vector2(0)}, {"Go on", 60.0f, Vector2(0)}, {"Go on", 60.0f, {120, -40}}};
    for (const Look& k : steps) {
        label->SetText(k.text);
        label->fontSize = k.fontSize;
        box.GetComponent<RectTransform>()->SetAnchoredPosition(k.at);
        std::vector<UiVertex> live = build();
        EXPECT_FALSE(same(before, live)) << k.text << " " << k.fontSize;
        box.SetActive(false);
        Text* fresh = make(k);
        EXPECT_TRUE(same(live, build())) << k.text << " " << k.fontSize;
        fresh->transform().parent()->gameObject().SetActive(false);
        box.SetActive(true);
        before = live;
    }
}
