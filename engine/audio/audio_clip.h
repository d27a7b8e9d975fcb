#pragma once
// Sound data: a clip is an immutable block of float samples shared by every source that
// plays it (copies of an AudioClip are cheap handles to the same samples).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/inspect/type_info.h"
#include "engine/inspect/value_ops.h"

namespace rt {

/// The samples behind a clip. Never changes once made, so the audio thread reads it freely.
struct ClipSamples {
  std::string name;
  int channels = 1;         ///< 1 (mono) or 2 (stereo, interleaved left/right)
  int frequency = 44100;    ///< sample frames per second
  int frames = 0;           ///< sample frames per channel
  float length = 0;         ///< frames / frequency, in seconds
  std::vector<float> data;  ///< frames * channels values in [-1, 1]
};

/// A playable sound. An empty clip (the default) is a "missing clip": sources given one play
/// nothing, and its length is 0.
class AudioClip {
 public:
  AudioClip() = default;

  /// Wraps interleaved samples. `channels` must be 1 or 2, `frequency` 1000..192000 Hz and
  /// the sample count a non-zero multiple of `channels`; otherwise an error line names the
  /// clip and an empty clip comes back. Non-finite samples become 0 (one error line); values
  /// beyond [-1, 1] are clamped.
  static AudioClip FromSamples(std::string name, std::vector<float> interleaved, int channels,
                               int frequency);
  /// Reads a WAV file (PCM 8/16/32-bit, float, or the ADPCM forms SDL understands). More than
  /// two channels are mixed down to stereo. A missing or malformed file logs an error line
  /// naming the path and returns an empty clip. The clip is named after the file's stem.
  static AudioClip LoadWav(const std::filesystem::path& path);
  /// Writes the clip as 16-bit PCM WAV. False (with an error line) when the clip is empty or
  /// the file cannot be written.
  bool SaveWav(const std::filesystem::path& path) const;

  bool valid() const { return data_ != nullptr; }
  explicit operator bool() const { return valid(); }
  /// "" for an empty clip.
  const std::string& name() const;
  /// 1 or 2; 0 for an empty clip.
  int channels() const { return data_ ? data_->channels : 0; }
  /// Sample frames per second; 0 for an empty clip.
  int frequency() const { return data_ ? data_->frequency : 0; }
  /// Sample frames per channel; 0 for an empty clip.
  int samples() const { return data_ ? data_->frames : 0; }
  /// Duration in seconds at pitch 1; 0 for an empty clip.
  float length() const { return data_ ? data_->length : 0.f; }
  /// The shared samples (null for an empty clip).
  const std::shared_ptr<const ClipSamples>& shared() const { return data_; }
  /// Two handles are equal when they share the same samples (two empty clips are equal).
  bool operator==(const AudioClip& other) const { return data_ == other.data_; }

 private:
  std::shared_ptr<const ClipSamples> data_;
};

}  // namespace rt

namespace rt::inspect::detail {

/// A clip reads as {"name", "length", "channels", "frequency", "samples"} (null when empty);
/// those members can be followed but not written, and clips cannot be given from a scenario.
template <>
struct Ops<AudioClip> {
  static const ValueOps* Get();
};

}  // namespace rt::inspect::detail
