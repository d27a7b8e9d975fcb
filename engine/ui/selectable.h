#pragma once
// Base of the interface controls: the interactable flag, the pointer state, and the colour
// tint that shows it.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace rt {

/// How a control shows its state.
enum class Transition { None = 0, ColorTint = 1 };

/// The tints of a ColorTint transition (multiplied into the target graphic's colour).
struct ColorBlock {
  RT_INSPECTABLE(ColorBlock)
 public:
  /// Tints per state (alpha included), multiplied by colorMultiplier and capped at 1.
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  /// Scales the tint (1..5 brightens towards white-hot).
  float colorMultiplier = 1.f;
};

/// The state a control shows.
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 4 };

/// A control. Responds to the pointer only while `interactable` and every canvas group above
/// allows interaction; then it is Pressed while a pointer that went down on it is held,
/// Highlighted while a pointer is over it, else Normal.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  RT_INSPECTABLE(Selectable)
 public:
  /// False: ignores the pointer and shows the Disabled tint.
  bool interactable = true;
  /// None leaves the target graphic's look alone.
  Transition transition = Transition::ColorTint;
  /// The tints for each state.
  ColorBlock colors;
  /// The graphic the tint goes on (the first graphic on the object when left empty at
  /// creation).
  Ref<Graphic> targetGraphic;

  /// `interactable` and allowed by the canvas groups above.
  bool IsInteractable() const;
  SelectionState currentState() const;
  /// Writes the state's tint into the target graphic (the interface does this every frame).
  virtual void UpdateVisuals();

  /// Takes the first graphic on the object as the target when none is set.
  void OnCreate() override;
  void OnEnabled() override;
  /// Forgets the pointer state and clears the tint it put on its graphic.
  void OnDisabled() override;
  /// Track the pointer for the Pressed and Highlighted states.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  /// Every enabled control on an active object.
  static std::vector<Selectable*> All();

 protected:
  Selectable() = default;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
};

}  // namespace rt
