// Sound: sources are synced to the mixer at the end of every frame. Headless runs (and CI)
// play through SDL's silent dummy driver; a windowed run asks for the machine's sound output
// and falls back to the dummy driver with one log line when none opens.
//
// Scenarios can read and switch the mixer through the "audio" root: "audio.driver",
// "audio.voices", "audio.volume", "audio.paused", "audio.muted.sound", "audio.muted.music".

#include <string>

#include "app/facility.h"
#include "app/game_app.h"
#include "engine/audio/audio_system.h"
#include "engine/inspect/paths.h"
#include "engine/inspect/value_ops.h"

namespace {

using rt::inspect::Json;
using rt::inspect::PathResult;

PathResult Ok(Json value) {
  PathResult r;
  r.ok = true;
  r.value = std::move(value);
  return r;
}

PathResult Fail(std::string_view key, const std::string& why) {
  PathResult r;
  r.error = "path 'audio." + std::string(key) + "': " + why;
  return r;
}

bool CategoryOf(std::string_view key, rt::AudioCategory& out) {
  if (key == "muted.sound") {
    out = rt::AudioCategory::Sound;
  } else if (key == "muted.music") {
    out = rt::AudioCategory::Music;
  } else {
    return false;
  }
  return true;
}

PathResult ReadAudio(std::string_view key) {
  rt::AudioSystem* audio = rt::AudioSystem::Current();
  if (!audio) return Fail(key, "this run has no audio");
  rt::AudioCategory c;
  if (key == "driver") return Ok(audio->driverName());
  if (key == "voices") return Ok(static_cast<int64_t>(audio->voiceCount()));
  if (key == "volume") return Ok(rt::inspect::FloatToJson(audio->masterVolume()));
  if (key == "paused") return Ok(audio->paused());
  if (CategoryOf(key, c)) return Ok(audio->IsCategoryMuted(c));
  return Fail(key, "audio has driver, voices, volume, paused, muted.sound and muted.music");
}

PathResult WriteAudio(std::string_view key, const Json& value) {
  rt::AudioSystem* audio = rt::AudioSystem::Current();
  if (!audio) return Fail(key, "this run has no audio");
  rt::AudioCategory c;
  if (key == "volume") {
    if (!value.is_number()) return Fail(key, "expected a number");
    audio->SetMasterVolume(value.get<float>());
    return Ok(nullptr);
  }
  const bool isFlag = key == "paused" || CategoryOf(key, c);
  if (!isFlag) return Fail(key, "only volume, paused, muted.sound and muted.music can be written");
  if (!value.is_boolean()) return Fail(key, "expected true or false");
  if (key == "paused") {
    audio->SetPaused(value.get<bool>());
  } else {
    audio->SetCategoryMuted(c, value.get<bool>());
  }
  return Ok(nullptr);
}

}  // namespace

DELIVERY_FACILITY({"audio", 70, [](app::GameApp& app) -> std::unique_ptr<rt::Subsystem> {
                     rt::AudioSettings settings;
                     if (app.config().headless) settings.driver = "dummy";
                     rt::inspect::RootProvider root;
                     root.read = ReadAudio;
                     root.write = WriteAudio;
                     rt::inspect::SetRootProvider("audio", std::move(root));
                     return std::make_unique<rt::AudioSystem>(settings);
                   }});
