#pragma once
// The loading screen: a progress bar, rotating tips, the Play panel once the start-up is done,
// and the background load of the city when Play is pressed.
//
// The visual parts are scene objects shown and hidden by activation; what they display is held
// here as plain values (`barFill`, `currentTip`, `tipAlpha`, `playInteractable`) and written
// each frame to the interface elements on those objects when they have them (an Image's fill,
// a Text's text and alpha, a Button's interactable flag), so the screen also runs without any.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class InitRemotePlusAds;

class DataManager : public rt::Component {
  RT_INSPECTABLE(DataManager)
 public:
  /// Percentage the bar shows now (not clamped: it may pass `target` by one frame's step).
  float count = 0;
  /// Percentage the bar moves toward: 90 while working, 100 when a stage is done.
  float target = 0;
  /// Bar speed in percent per second of game time.
  float speed = 50;
  /// The progress bar, and its fill (count / 100).
  rt::Ref<rt::SceneObject> bar;
  float barFill = 0;
  /// Authored tips; the rotation needs at least one.
  std::vector<std::string> tips;
  /// The tip label, the tip it shows and its alpha (0..1).
  rt::Ref<rt::SceneObject> tipText;
  std::string currentTip;
  float tipAlpha = 1;
  /// Seconds each tip stays, fades included (below 1 leaves no hold between fades).
  float transDuration = 4;
  rt::Ref<InitRemotePlusAds> init;
  /// The loading panel (bar and tips) and the Play panel.
  rt::Ref<rt::SceneObject> objLoading;
  rt::Ref<rt::SceneObject> objChooseMap;
  /// The Play button, whether it takes presses, and whether its animation runs.
  rt::Ref<rt::SceneObject> playBtn;
  bool playInteractable = true;
  bool playAnimatorEnabled = true;
  /// Overlay shown while the city loads.
  rt::Ref<rt::SceneObject> loadingMap;

  void OnStart() override;
  void OnFrame() override;

  /// The Play button: "Screen_Lobby", "Test" in the log, a full-screen ad at btnPlay, the
  /// button sound, then the city loads in the background. Ignored while the button does not
  /// take presses.
  void Play();
  /// True while the Play panel shows and the button takes presses.
  bool IsPlayReady() const;

 private:
  /// Writes the plain values to the interface elements.
  void Show();
  rt::Routine Loading();
  rt::Routine Tips();
  rt::Routine SwitchScene();
  rt::Routine Fade(float to);
};

}  // namespace game
