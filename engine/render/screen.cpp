/*
 * Keeps the screen's size and modes in file-wide variables and hands mode changes to the window as
 * pending requests, where a newer one overwrites one not yet taken.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace rt {
namespace {
int gWidth = 1280, gHeight = 720;
bool gFullScreen = false;
int gRequest = -1;
bool gVsync = true;
int gVsyncRequest = -1;
}  // namespace

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
bool Screen::fullScreen() {
  return gFullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
  // Only the request changes here: fullScreen() keeps its old answer until SetFullScreenState is
  // called, whereas vsync() follows its setter at once.
  gRequest = fullScreen ? 1 : 0;
}
void Screen::SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}
void Screen::SetFullScreenState(bool fullScreen) {
  gFullScreen = fullScreen;
}
void Screen::SetVsync(bool on) {
  gVsync = on;
  gVsyncRequest = on ? 1 : 0;
}
bool Screen::vsync() {
  return gVsync;
}
int Screen::TakeVsyncRequest() {
  int r = gVsyncRequest;
  gVsyncRequest = -1;
  return r;
}
int Screen::TakeFullScreenRequest() {
  int r = gRequest;
  gRequest = -1;
  return r;
}

}  // namespace rt
