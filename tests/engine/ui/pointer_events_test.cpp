/*
 * Feeds raw pointer events into an interface scene and checks which object receives them, in what
 * order, and how buttons, groups and sliders respond. Pointer() queues an event and Frame() lets
 * the engine process it, so a gesture needs a frame between its steps. Results gather in the
 * fixture's clicked list, filled by the listeners ButtonBox adds, and in EventLog components.
 * Event positions are screen pixels, while Box and ButtonBox take offsets from the parent's
 * centre; at this screen size one canvas unit is one pixel, so an offset of -200 from the canvas
 * centre is x = 440.
 */
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt {
namespace {

using Strings = std::vector<std::string>;

// "Back" and "Front" overlap at the centre; Front is drawn later.
TEST_F(UiFixture, TheTopmostHitTargetTakesThePointer) {
  // The lambdas must not capture anything, since only then do they convert to this plain function
  // pointer. A case changes the scene through its three parameters.
  struct Case {
    const char* what;
    void (*arrange)(Button& back, Button& front, Canvas& second);
    Strings clicked;
  } cases[] = {
      {"drawn later is on top", [](Button&, Button&, Canvas&) {}, {"Front"}},
      {"a graphic that does not catch the pointer lets it through",
       [](Button&, Button& front, Canvas&) { front.object().Get<Image>()->raycastTarget = false; },
       {"Back"}},
      {"an invisible graphic still catches it",
       [](Button&, Button& front, Canvas&) { front.object().Get<Image>()->color.a = 0; },
       {"Front"}},
      {"a higher sorting order puts a canvas on top",
       [](Button& back, Button&, Canvas& second) {
         // Sorting order ranks whole canvases, so Back has to move to the second one to rise above
         // Front.
         back.transform().SetParent(&second.transform(), false);
         second.sortingOrder = 1;
       },
       {"Back"}},
      {"a hidden button is not there",
       [](Button&, Button& front, Canvas&) { front.object().SetActive(false); },
       {"Back"}},
      {"a disabled graphic is not there",
       [](Button&, Button& front, Canvas&) { front.object().Get<Image>()->SetEnabled(false); },
       {"Back"}},
  };
  for (const Case& c : cases) {
    Button& back = ButtonBox("Back", 0, 0, 300, 300);
    // Back covers x from 490 to 790 and Front from 540 to 840, so a tap at x = 640 lies on both.
    Button& front = ButtonBox("Front", 50, 0, 300, 300);
    SceneObject& second = CreateObject("Second canvas");
    c.arrange(back, front, second.Add<Canvas>());
    clicked.clear();
    Tap(Centre());
    EXPECT_EQ(clicked, c.clicked) << c.what;
    // The next case builds objects with the same names in the same place. Leftovers would still
    // lie under the tap and could take it.
    Destroy(&back.object());
    Destroy(&front.object());
    Destroy(&second);
    Frame();
  }
}

TEST_F(UiFixture, CanvasGroupsBlockAndLockWhatIsBelowThem) {
  struct Case {
    const char* what;
    bool interactable, blocks, ignoreParents;
    Strings clicked;
  } cases[] = {
      {"an open group changes nothing", true, true, false, {"Front"}},
      {"a group not blocking raycasts lets the pointer reach the button behind",
       true,
       false,
       false,
       {"Back"}},
      {"a locked group still catches the pointer but its buttons do nothing",
       false,
       true,
       false,
       {}},
      {"a group ignoring its parents is open again", false, false, true, {"Front"}},
  };
  for (const Case& c : cases) {
    ButtonBox("Back", 0, 0, 300, 300);
    // The group sits on Panel, with Inner and Front below it, while Back is a sibling of Panel and
    // stays outside its influence. Back therefore shows whether the pointer passed through the
    // group.
    SceneObject& panel = Element("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiGroup& group = panel.Add<UiGroup>();
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocks;
    SceneObject& inner = Element("Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &panel);
    Button& front = ButtonBox("Front", 0, 0, 100, 100, &inner);
    // This group changes only ignoreParentGroups, so Front answers to the group's own default
    // settings and no longer to the locked Panel.
    if (c.ignoreParents) {
      UiGroup& own = inner.Add<UiGroup>();
      own.ignoreParentGroups = true;
    }
    // Being interactable and catching the pointer are separate: in the second case Front is still
    // interactable, yet the tap goes to Back.
    EXPECT_EQ(front.IsInteractable(), c.interactable || c.ignoreParents) << c.what;
    clicked.clear();
    Tap(Centre());
    EXPECT_EQ(clicked, c.clicked) << c.what;
    Destroy(FindObject("Back"));
    Destroy(&panel);
    Frame();
  }
}

TEST_F(UiFixture, AClickNeedsTheReleaseOnThePressedObject) {
  Button& a = ButtonBox("A", -200, 0, 100, 100);
  EventLog& aLog = a.object().Add<EventLog>();
  ButtonBox("B", 200, 0, 100, 100);
  SceneObject& label = Box("Label", 0, 0, 50, 50, &a.object());  // a child of A
  // Centred on (460, 380), the label covers x from 435 to 485 and y from 355 to 405. The taps at
  // (440, 360) therefore fall on it too, and reach A through its child.
  label.Get<UiRect>()->anchoredPosition = {20, 20};

  Tap({440, 360});
  EXPECT_EQ(clicked, Strings{"A"});
  EXPECT_EQ(aLog.seen, (Strings{"enter", "down", "up", "click", "exit"}));

  clicked.clear();
  aLog.seen.clear();
  Pointer(InputEvent::Kind::PointerDown, 1, {440, 360});
  Frame();
  // A single move of 400 pixels both leaves A and passes the drag threshold, so exit, begin-drag
  // and drag all come from this one frame.
  Pointer(InputEvent::Kind::PointerMove, 1, {840, 360});
  Frame();
  Pointer(InputEvent::Kind::PointerUp, 1, {840, 360});
  Frame();
  EXPECT_TRUE(clicked.empty()) << "released over B";
  // The up goes to the pressed object; A also takes drags, so the move dragged it.
  EXPECT_EQ(aLog.seen, (Strings{"enter", "down", "exit", "begin-drag", "drag", "up", "end-drag"}));

  Tap({460, 380});  // on the child label: the click bubbles up to A
  EXPECT_EQ(clicked, Strings{"A"});

  clicked.clear();
  a.interactable = false;
  Tap({440, 360});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(UiFixture, DragsBeginPastTheThresholdAndEndAtTheRelease) {
  SceneObject& pad = Box("Pad", 0, 0, 400, 400);
  EventLog& log = pad.Add<EventLog>();
  Pointer(InputEvent::Kind::PointerDown, 1, Centre());
  Frame();
  Pointer(InputEvent::Kind::PointerMove, 1, Centre() + Vector2{5, 0});  // under 10 px
  Frame();
  EXPECT_EQ(log.seen, (Strings{"enter", "down"}));
  // Now 30 pixels from the press, so begin-drag and the first drag arrive in the same frame. The
  // move to 60 gives the second drag.
  Pointer(InputEvent::Kind::PointerMove, 1, Centre() + Vector2{30, 0});
  Frame();
  Pointer(InputEvent::Kind::PointerMove, 1, Centre() + Vector2{60, 0});
  Frame();
  Frame();  // standing still: no drag call
  Pointer(InputEvent::Kind::PointerUp, 1, Centre() + Vector2{60, 0});
  Frame();
  // Dragging does not cancel the click: the release at x = 700 is still on Pad, which spans 440 to
  // 840. The click comes after up and before end-drag.
  EXPECT_EQ(log.seen, (Strings{"enter", "down", "begin-drag", "drag", "drag", "up", "click",
                               "end-drag", "exit"}));
}

TEST_F(UiFixture, SlidersFollowThePointerAndNotifyChanges) {
  SceneObject& track = Box("Track", 0, 0, 200, 20);
  Slider& slider = track.Add<Slider>();
  SceneObject& fill = Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track);
  fill.Add<Image>();
  slider.fillRect = fill.Get<UiRect>();
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // The track spans x from 540 to 740, so 690 gives (690 - 540) / 200 = 0.75, and the later move
  // to 550 gives 10 / 200 = 0.05.
  Pointer(InputEvent::Kind::PointerDown, 1, {640 + 50, 360});  // three quarters along
  Frame();
  EXPECT_FLOAT_EQ(slider.value, 0.75f);
  Pointer(InputEvent::Kind::PointerMove, 1, {640 - 90, 360});
  Frame();
  EXPECT_FLOAT_EQ(slider.value, 0.05f);
  // Releasing where the finger already is leaves the value alone, so the listener has been called
  // just twice.
  Pointer(InputEvent::Kind::PointerUp, 1, {640 - 90, 360});
  Frame();
  EXPECT_EQ(changes, (std::vector<float>{0.75f, 0.05f}));
  EXPECT_FLOAT_EQ(fill.Get<UiRect>()->anchorMax.x, 0.05f);

  slider.value = 7;  // written directly: clamped when drawn, no notification
  Frame();
  EXPECT_FLOAT_EQ(slider.value, 1.f);
  EXPECT_EQ(changes.size(), 2u);
  slider.interactable = false;
  // The left end of the track stands for 0, so a value that remains 1 shows that the tap was
  // ignored.
  Tap({640 - 100, 360});
  EXPECT_FLOAT_EQ(slider.value, 1.f);
}

TEST_F(UiFixture, HoverTouchesAndTheOverInterfaceTest) {
  SceneObject& panel = Box("Panel", 0, 0, 600, 200);
  EventLog& panelLog = panel.Add<EventLog>();
  Button& left = ButtonBox("Left", -150, 0, 100, 100, &panel);
  Button& right = ButtonBox("Right", 150, 0, 100, 100, &panel);
  EventLog& leftLog = left.object().Add<EventLog>();
  EventLog& rightLog = right.object().Add<EventLog>();

  // The mouse hovers from one button to its sibling: the panel keeps the pointer.
  Pointer(InputEvent::Kind::PointerMove, 0, {490, 360});
  Frame();
  Pointer(InputEvent::Kind::PointerMove, 0, {790, 360});
  Frame();
  EXPECT_EQ(panelLog.seen, Strings{"enter"});
  EXPECT_EQ(leftLog.seen, (Strings{"enter", "exit"}));
  EXPECT_EQ(rightLog.seen, Strings{"enter"});
  EXPECT_EQ(right.currentState(), SelectionState::Highlighted);
  EventSystem* events = EventSystem::current;
  ASSERT_NE(events, nullptr);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  // Outside the panel, which spans x from 340 to 940 and y from 260 to 460, so the panel finally
  // gets its exit.
  Pointer(InputEvent::Kind::PointerMove, 0, {10, 10});
  Frame();
  EXPECT_FALSE(events->IsPointerOverGameObject(-1));
  EXPECT_EQ(panelLog.seen, (Strings{"enter", "exit"}));

  // Two fingers on two buttons in one frame: two clicks; each finger is over the interface
  // from the frame it begins until it lifts.
  Pointer(InputEvent::Kind::PointerDown, 3, {490, 360});
  Pointer(InputEvent::Kind::PointerDown, 4, {790, 360});
  // This finger lands on no element. It must report false while the other two report true, so the
  // answer is kept per finger.
  Pointer(InputEvent::Kind::PointerDown, 5, {100, 650});
  Frame();
  EXPECT_TRUE(events->IsPointerOverGameObject(3));
  EXPECT_TRUE(events->IsPointerOverGameObject(4));
  EXPECT_FALSE(events->IsPointerOverGameObject(5));
  EXPECT_EQ(left.currentState(), SelectionState::Pressed);
  Pointer(InputEvent::Kind::PointerUp, 3, {490, 360});
  Pointer(InputEvent::Kind::PointerUp, 4, {790, 360});
  Pointer(InputEvent::Kind::PointerUp, 5, {100, 650});
  Frame();
  EXPECT_EQ(clicked, (Strings{"Left", "Right"}));
  EXPECT_FALSE(events->IsPointerOverGameObject(3));
}

TEST_F(UiFixture, AClickThatSwitchesTheEventSystemOffEndsTheRoutingSafely) {
  Button& quit = ButtonBox("Quit", 0, 0, 100, 100);
  quit.onClick.AddListener([] { FindObject("EventSystem")->SetActive(false); });
  ButtonBox("Other", 300, 0, 100, 100);
  Pointer(InputEvent::Kind::PointerDown, 1, Centre());
  Pointer(InputEvent::Kind::PointerDown, 2, {940, 360});
  Frame();
  // Both releases wait in the queue for the same frame, finger 1 first. Its click switches the
  // event system off while the second release is still to be handled, so the routing has to notice
  // the change partway through.
  Pointer(InputEvent::Kind::PointerUp, 1, Centre());
  Pointer(InputEvent::Kind::PointerUp, 2, {940, 360});
  Frame();
  EXPECT_EQ(clicked, Strings{"Quit"});  // the second finger is not routed any more
  EXPECT_EQ(EventSystem::current, nullptr);
}

TEST_F(UiFixture, WithoutAnEventSystemNothingReachesTheInterface) {
  ButtonBox("Lonely", 0, 0, 100, 100);
  Destroy(FindObject("EventSystem"));
  Frame();
  EXPECT_EQ(EventSystem::current, nullptr);
  Tap(Centre());
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace rt
