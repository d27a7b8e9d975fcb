#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace rt {

namespace {

std::string CurrentDriver() {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

// Takes one reference on SDL's audio subsystem, brought up on `name` ("" for SDL's choice).
bool InitSubsystem(const std::string& name, std::string& error) {
  // An explicit choice must beat SDL_AUDIODRIVER from the environment: headless runs ask for
  // the dummy driver so they never depend on the machine's sound setup.
  if (!name.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!ok) error = SDL_GetError();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

// With the subsystem up (perhaps on another driver, when something else started it first),
// switches the running driver to `name`.
bool SwitchDriver(const std::string& name, std::string& error) {
  if (name.empty() || CurrentDriver() == name) return true;
  SDL_AudioQuit();
  if (SDL_AudioInit(name.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

AudioDevice::~AudioDevice() {
  Stop();
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& driver, int rate, int frames) {
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(frames);
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();

  auto open = [&](std::string& error) -> bool {
    SDL_AudioSpec got;
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->id_ == 0) {
      error = SDL_GetError();
      return false;
    }
    device->driver_ = CurrentDriver();
    device->rate_ = got.freq;
    device->frames_ = got.samples;
    return true;
  };

  std::string error;
  device->ownsSubsystem_ = InitSubsystem(driver, error);
  // The usual driver failing shows up at open time, not at initialisation (no sound card, no
  // sound server), so both are checked before falling back.
  if (device->ownsSubsystem_ && SwitchDriver(driver, error) && open(error)) return device;

  std::string tried = driver;
  if (tried.empty()) tried = CurrentDriver().empty() ? "default" : CurrentDriver();
  if (driver != "dummy") {
    Log::Info("audio: no sound output through the '" + tried + "' driver (" + error +
              "); playing silently through the dummy driver");
    if (!device->ownsSubsystem_) device->ownsSubsystem_ = InitSubsystem("dummy", error);
    if (device->ownsSubsystem_ && SwitchDriver("dummy", error) && open(error)) return device;
  }
  Log::Error("audio: the silent dummy driver could not start either (" + error +
             "); sounds are mixed but not played");
  return nullptr;
}

void AudioDevice::Start(Mixer& mixer) {
  if (id_ == 0) return;
  SDL_LockAudioDevice(id_);
  mixer_ = &mixer;
  SDL_UnlockAudioDevice(id_);
  SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::Stop() {
  if (id_ == 0) return;
  // SDL holds this lock around every callback, so once we have it the mixer is free.
  SDL_LockAudioDevice(id_);
  mixer_ = nullptr;
  SDL_UnlockAudioDevice(id_);
  SDL_PauseAudioDevice(id_, 1);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  if (!device->mixer_) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  device->mixer_->Mix(reinterpret_cast<float*>(stream),
                      bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace rt
