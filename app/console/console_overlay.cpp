/*
 * Shows the process's one DebugConsole over the game and feeds it window events. ConsoleTakesEvent
 * changes the console's state as events arrive; RefreshConsoleOverlay then copies that state onto
 * the scene objects, building them when they are missing. The two sides share only the console, so
 * a key press becomes visible at the next refresh.
 */
#include "app/console/console_overlay.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace app {
namespace {

// Output lines shown at once above the prompt.
constexpr size_t kVisibleLines = 16;
constexpr int kFontSize = 15;
constexpr const char* kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct Overlay {
  rt::Ref<rt::SceneObject> root;
  rt::Ref<rt::SceneObject> panel;
  rt::Ref<rt::Text> lines;
  rt::Ref<rt::Text> prompt;
};
Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

// Anchors the new object between min and max of its parent and takes the inset off twice, once for
// each side: an inset of {10, 0} gives a sizeDelta of {-20, 0}.
rt::SceneObject& Area(const char* name, rt::SceneObject& parent, rt::Vector2 min, rt::Vector2 max,
                      rt::Vector2 inset) {
  rt::SceneObject& o = rt::CreateObject(name, &parent.transform());
  auto& r = o.Add<rt::UiRect>();
  r.anchorMin = min;
  r.anchorMax = max;
  r.sizeDelta = {-2 * inset.x, -2 * inset.y};
  return o;
}

rt::Text& MonoText(rt::SceneObject& o, rt::TextAnchor alignment) {
  // The static loads the font on the first call only, and both texts share it.
  static const std::shared_ptr<rt::Font> mono = rt::Font::Load(kMonoFont);
  auto& t = o.Add<rt::Text>();
  t.font = mono;  // null falls back to the default font
  t.fontSize = kFontSize;
  t.alignment = alignment;
  t.horizontalOverflow = rt::HorizontalWrapMode::Overflow;
  t.raycastTarget = false;
  t.color = {0.85f, 0.95f, 0.85f, 1};
  return t;
}

void Build(Overlay& o) {
  rt::SceneObject& root = rt::CreateObject("DebugConsole");
  rt::SceneManager::KeepAcrossLoads(root);
  auto& canvas = root.Add<rt::Canvas>();
  canvas.sortingOrder = 1000;  // over the HUD and the ads' screens
  canvas.uiScaleMode = rt::ScaleMode::ConstantPixelSize;
  root.Add<rt::UiRect>();
  rt::SceneObject& panel = Area("DebugConsolePanel", root, {0, 0.5f}, {1, 1}, {0, 0});
  auto& back = panel.Add<rt::Image>();
  back.color = {0.02f, 0.03f, 0.05f, 0.85f};  // and it catches touches meant for under it
  rt::SceneObject& lines = Area("DebugConsoleLines", panel, {0, 0}, {1, 1}, {10, 0});
  // Moves the lines up by 22.5 (15 * 1.5) to leave room for the prompt at the panel's bottom edge.
  lines.Get<rt::UiRect>()->anchoredPosition = {0, kFontSize * 1.5f};
  rt::SceneObject& prompt = Area("DebugConsolePrompt", panel, {0, 0}, {1, 0}, {10, 0});
  auto& promptRect = *prompt.Get<rt::UiRect>();
  promptRect.pivot = {0.5f, 0};
  // Replaces the size Area gave. The width keeps its inset of 10 a side; the height is 24 (15 *
  // 1.6), given in full because both anchors have the same y.
  promptRect.sizeDelta = {-20, kFontSize * 1.6f};
  o.root = &root;
  o.panel = &panel;
  o.lines = &MonoText(lines, rt::TextAnchor::LowerLeft);
  o.prompt = &MonoText(prompt, rt::TextAnchor::MiddleLeft);
  o.prompt->color = {1, 0.85f, 0.4f, 1};
  // Starts hidden. If F2 was pressed before an engine ran, RefreshConsoleOverlay shows the panel
  // right after this, in the same call.
  panel.SetActive(false);
}

// Removes the last UTF-8 character.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes have the form 10xxxxxx. For a character stored as C3 A9, A9 is popped and
    // the loop goes on, then C3 is popped and ends it.
    if ((c & 0xC0) != 0x80) break;  // stop after the first byte of the character
  }
}

}  // namespace

DebugConsole& WindowConsole() {
  static DebugConsole console;
  return console;
}

bool ConsoleTakesEvent(const rt::InputEvent& e) {
  using Kind = rt::InputEvent::Kind;
  DebugConsole& c = WindowConsole();
  // Tested before the open check below, since F2 must also work while the console is closed.
  if (e.kind == Kind::KeyDown && e.key == "F2") {
    c.open = !c.open;
    if (c.open) {
      rt::InputEvent letGo;
      letGo.kind = Kind::Focus;
      letGo.value = 0;
      rt::QueueInputEvent(letGo);
      // The focus comes back right after the loss, so the game's input lets go of held keys
      // without being left unfocused. The order of the two events matters.
      rt::InputEvent back = letGo;
      back.value = 1;
      rt::QueueInputEvent(back);
    }
    return true;
  }
  if (!c.open) return false;
  switch (e.kind) {
    case Kind::Text:
      c.input += e.key;
      return true;
    case Kind::MouseWheel:
      // Three lines for each wheel step: a delta.y of 2 scrolls 6 lines toward older output.
      c.Scroll(static_cast<int>(e.delta.y) * 3);
      return true;
    case Kind::KeyDown:
      if (e.key == "Return" || e.key == "KeypadEnter") {
        c.Submit();
      } else if (e.key == "Backspace") {
        PopCharacter(c.input);
      } else if (e.key == "Tab") {
        c.Complete();
      } else if (e.key == "Up") {
        c.Recall(-1);
      } else if (e.key == "Down") {
        c.Recall(+1);
      } else if (e.key == "PageUp") {
        // A page is 15 lines, one fewer than are shown, so one line stays in view across the jump.
        c.Scroll(static_cast<int>(kVisibleLines) - 1);
      } else if (e.key == "PageDown") {
        c.Scroll(-static_cast<int>(kVisibleLines) + 1);
      } else if (e.key == "Escape") {
        c.open = false;
      }
      return true;  // typing never drives the bike
    default:
      // Key releases, pointers, pads and the window's own events still reach the game.
      return false;
  }
}

void RefreshConsoleOverlay() {
  if (!rt::Engine::HasCurrent()) return;
  Overlay& o = TheOverlay();
  if (!o.root || !o.panel || !o.lines || !o.prompt) Build(o);
  DebugConsole& c = WindowConsole();
  // Must come before the early return below, or closing the console would leave its panel on
  // screen.
  if (o.panel->IsSelfActive() != c.open) o.panel->SetActive(c.open);
  if (!c.open) return;
  const auto& out = c.output();
  // With 100 output lines and a scroll of 10, end is 90 and begin is 74. Both subtractions are
  // capped with min, because size_t would wrap around on a short output.
  const size_t end = out.size() - std::min(out.size(), c.scroll());
  const size_t begin = end - std::min(end, kVisibleLines);
  std::string text;
  for (size_t k = begin; k < end; ++k) text += (text.empty() ? "" : "\n") + out[k];
  if (o.lines->text != text) o.lines->text = std::move(text);
  const std::string prompt = "> " + c.input + "_";
  if (o.prompt->text != prompt) o.prompt->text = prompt;
}

}  // namespace app
