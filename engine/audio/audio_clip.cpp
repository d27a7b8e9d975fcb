/*
 * Creates sound clips from raw samples or WAV files, writes them back as 16-bit WAV, and exposes
 * their properties to the inspector. LoadWav lets SDL decode the file, converts the result to
 * float with at most two channels and passes it to FromSamples, where the checks on samples and
 * format are made. The finished block is then held through a pointer to const and shared by the
 * handles copied from it. Failures are logged and give an empty clip, which the accessors and the
 * inspector handle as a case of its own.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/inspect/json_value.h"

namespace rt {

namespace {

const std::string kEmptyName;

// Writes the lowest byte first whatever the machine's own byte order, as WAV requires: 44100
// (0xAC44) goes out as 44 AC 00 00.
void PutU32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                     char((v >> 24) & 0xff)};
  out.write(b, 4);
}
void PutU16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  out.write(b, 2);
}

// Turns whatever SDL decoded into interleaved floats with at most two channels.
bool ConvertToFloat(const SDL_AudioSpec& layout, const Uint8* bytes, Uint32 length,
                    std::vector<float>& out, int& channels, std::string& error) {
  channels = std::min<int>(layout.channels, 2);
  SDL_AudioCVT cvt;
  // The same rate is given for input and output, so just the sample format and channel count
  // change. SDL returns 0 when the data already fits, 1 when a conversion is needed and a negative
  // value on failure.
  int built = SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_F32SYS,
                                static_cast<Uint8>(channels), layout.freq);
  if (built < 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
  // input. For example, 1000 bytes of 16-bit mono grow to 2000 bytes, or 500 floats.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(1, cvt.len_mult) + 16);
  std::memcpy(buffer.data(), bytes, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (built == 1 && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  const int outBytes = built == 1 ? cvt.len_cvt : static_cast<int>(length);
  out.resize(static_cast<size_t>(outBytes) / sizeof(float));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
  return true;
}

}  // namespace

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                 int frequency) {
  // This check has to come first, because the channel count is used as a divisor further down.
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip '" + name + "': " + std::to_string(channels) +
               " channels; a clip has 1 or 2. The clip stays empty");
    return {};
  }
  if (frequency < 1000 || frequency > 192000) {
    Log::Error("audio clip '" + name + "': sample rate " + std::to_string(frequency) +
               " Hz is outside 1000..192000. The clip stays empty");
    return {};
  }
  if (interleaved.empty() || interleaved.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("audio clip '" + name + "': " + std::to_string(interleaved.size()) +
               " samples do not make whole frames of " + std::to_string(channels) +
               " channel(s). The clip stays empty");
    return {};
  }
  size_t bad = 0;
  for (float& s : interleaved) {
    // Tested before clamping because std::clamp passes a NaN through unchanged. Infinities also
    // become 0 here instead of full scale.
    if (!std::isfinite(s)) {
      s = 0.f;
      ++bad;
    } else {
      s = std::clamp(s, -1.f, 1.f);
    }
  }
  if (bad > 0) {
    Log::Error("audio clip '" + name + "': " + std::to_string(bad) +
               " sample(s) were not numbers and play as silence");
  }
  auto data = std::make_shared<ClipSamples>();
  data->name = std::move(name);
  data->channels = channels;
  data->frequency = frequency;
  // Counted before the samples are moved away below; reading the size after the move would not
  // give the clip's length.
  data->frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
  // Divided in double because a float cannot hold every frame count above 16777216 exactly.
  data->length = static_cast<float>(static_cast<double>(data->frames) / frequency);
  data->data = std::move(interleaved);
  AudioClip clip;
  clip.data_ = std::move(data);
  return clip;
}

AudioClip AudioClip::LoadWav(const std::filesystem::path& path) {
  SDL_AudioSpec layout;
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &layout, &bytes, &length)) {
    Log::Error("audio clip '" + path.string() + "' could not be read (" + SDL_GetError() +
               "); it plays as silence");
    return {};
  }
  std::vector<float> samples;
  int channels = 0;
  std::string error;
  bool ok = ConvertToFloat(layout, bytes, length, samples, channels, error);
  // Freed before the result is tested, so the failure return releases SDL's buffer too; the
  // samples have been copied out by then.
  SDL_FreeWAV(bytes);
  if (!ok) {
    Log::Error("audio clip '" + path.string() + "' has a sample format that cannot be converted (" +
               error + "); it plays as silence");
    return {};
  }
  // A file without any sample data ends up as an empty clip through the whole-frames check there.
  return FromSamples(path.stem().string(), std::move(samples), channels, layout.freq);
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
  if (!data_) {
    Log::Error("cannot write '" + path.string() + "': the audio clip is empty");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("cannot write the audio clip '" + name() + "' to '" + path.string() + "'");
    return false;
  }
  // Two bytes per sample across all channels: one second of stereo at 44100 Hz makes 176400 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(data_->data.size() * 2);
  const uint16_t ch = static_cast<uint16_t>(data_->channels);
  const uint32_t rate = static_cast<uint32_t>(data_->frequency);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header. The 36 covers "WAVE" (4), the format chunk (8
  // + 16) and the header of the data chunk (8).
  PutU32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, ch);
  PutU32(out, rate);
  // Bytes per second, followed by bytes per frame; both must agree with the 16 bits per sample
  // written after them.
  PutU32(out, rate * ch * 2);
  PutU16(out, static_cast<uint16_t>(ch * 2));
  PutU16(out, 16);
  out.write("data", 4);
  PutU32(out, dataBytes);
  for (float s : data_->data) {
    // Readers divide by 32768, so scale by it too (full scale positive clips to 32767).
    long v = std::clamp(std::lround(std::clamp(s, -1.f, 1.f) * 32768.f), -32768L, 32767L);
    // Going through int16_t keeps the two's complement bits of negative values: -1 scales to
    // -32768 and is stored as 00 80, while 0.5 becomes 16384.
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  // Pushes out buffered bytes so that a late failure, such as a full disk, shows in the stream
  // state tested next.
  out.flush();
  if (!out) {
    Log::Error("writing the audio clip '" + name() + "' to '" + path.string() + "' failed");
    return false;
  }
  return true;
}

// Returns a reference, so an empty clip needs a string that outlives the call instead of a
// temporary.
const std::string& AudioClip::name() const {
  return data_ ? data_->name : kEmptyName;
}

}  // namespace rt

namespace rt::inspect::detail {

namespace {

// Copies just the read operation of the type and leaves the others at their defaults, which is
// what keeps clip fields from being written through the inspector.
template <class T>
ValueOps ReadOnly() {
  ValueOps o;
  o.read = OpsFor<T>()->read;
  return o;
}

const ValueOps kReadOnlyString = ReadOnly<std::string>();
const ValueOps kReadOnlyInt = ReadOnly<int>();
const ValueOps kReadOnlyFloat = ReadOnly<float>();

void ReadClip(const void* v, Json& out) {
  const auto& clip = *static_cast<const AudioClip*>(v);
  if (!clip) {
    out = nullptr;
    return;
  }
  out = Json::object();
  out["name"] = clip.name();
  out["length"] = FloatToJson(clip.length());
  out["channels"] = clip.channels();
  out["frequency"] = clip.frequency();
  out["samples"] = clip.samples();
}

// The slot points straight into the shared sample block, so it stays valid only while some handle
// keeps that block alive. The const_cast is there because a slot takes a non-const pointer; each
// field must therefore be paired with one of the read-only operations above. Note that "samples"
// gives the frame count, not the sample values.
bool ClipMember(void* v, std::string_view name, Slot& out, std::string& error) {
  const auto& clip = *static_cast<const AudioClip*>(v);
  if (!clip) {
    error = "is an empty clip";
    return false;
  }
  // The samples never change, so handing out their fields read-only is safe.
  auto* data = const_cast<ClipSamples*>(clip.shared().get());
  if (name == "name") {
    out = Slot{&data->name, &kReadOnlyString};
  } else if (name == "length") {
    out = Slot{&data->length, &kReadOnlyFloat};
  } else if (name == "channels") {
    out = Slot{&data->channels, &kReadOnlyInt};
  } else if (name == "frequency") {
    out = Slot{&data->frequency, &kReadOnlyInt};
  } else if (name == "samples") {
    out = Slot{&data->frames, &kReadOnlyInt};
  } else {
    error = "'" + std::string(name) + "' is not a field of AudioClip";
    return false;
  }
  return true;
}

}  // namespace

const ValueOps* Ops<AudioClip>::Get() {
  // Built on the first call and kept for the life of the program, so callers can hold on to the
  // returned pointer.
  static const ValueOps ops = [] {
    ValueOps o;
    o.read = ReadClip;
    o.member = ClipMember;
    return o;
  }();
  return &ops;
}

}  // namespace rt::inspect::detail
