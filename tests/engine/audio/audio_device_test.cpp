/*
 * Runs AudioSystem on SDL's dummy and disk drivers and checks which driver it ends up on, what it
 * logs, and what samples reach the output. The fixture captures the log around each test and
 * clears SDL_DISKAUDIOFILE afterwards. That variable has to be set before an AudioSystem is built,
 * because the driver is already settled when the constructor returns. The last test follows a tone
 * from a source through engine frames and the device thread into a file, then measures it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_fixture.h"

namespace rt {
namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false, false);
    Log::StartCapture();
  }
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    Log::StopCapture();
  }
};

TEST_F(AudioDeviceTest, HeadlessRunsUseTheDummyDriverQuietly) {
  AudioSystem audio(testing::Settings("dummy"));
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_EQ(audio.driverName(), "dummy");
  EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(AudioDeviceTest, ADriverThatFailsToStartOrToOpenFallsBackToDummyWithOneLine) {
  struct Case {
    const char* what;
    const char* driver;
    const char* diskFile;  // the disk driver starts fine but cannot open this
  } cases[] = {
      {"no such driver", "no-such-driver", nullptr},
      {"device cannot open", "disk", "/nonexistent-dir/rt-audio-out.raw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarts the capture so the count of one below covers this case alone, not the line logged
    // by the case before.
    Log::StartCapture();
    if (c.diskFile) setenv("SDL_DISKAUDIOFILE", c.diskFile, 1);
    AudioSystem audio(testing::Settings(c.driver));
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_EQ(audio.driverName(), "dummy");
    ASSERT_EQ(Log::Captured().size(), 1u);
    const std::string& line = Log::Captured()[0].text;
    EXPECT_NE(line.find(std::string("'") + c.driver + "'"), std::string::npos) << line;
    EXPECT_NE(line.find("dummy driver"), std::string::npos) << line;
  }
}

TEST_F(AudioDeviceTest, TheDeviceThreadPlaysWhatTheFramesAsk) {
  // The disk driver writes the device's output to a file: what a speaker would get.
  const auto file = std::filesystem::temp_directory_path() /
                    ("rt_audio_disk_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // This scope ends before the file is read, so the audio system is destroyed and has finished
    // writing by then.
    AudioSettings settings = testing::Settings("disk");
    settings.bufferFrames = 512;
    AudioSystem audio(settings);
    ASSERT_EQ(audio.driverName(), "disk");
    // Declared after the audio system, so it is destroyed first, while the subsystem it refers to
    // still exists.
    Engine engine;
    engine.AddSubsystem(audio);
    AudioSource& s = CreateObject("Speaker").Add<AudioSource>();
    // 600 Hz at pitch 1.5 should come out as 900 Hz, with the 44100 Hz clip also converted to the
    // 48000 Hz output.
    s.clip = synth::Sine("tone", 600.f, 1.f, 0.5f, 44100);
    s.loop = true;
    s.pitch = 1.5f;
    s.Play();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
      engine.Frame(1.0 / 90.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine.Clear();
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  std::filesystem::remove(file);
  // Skip the first buffers, which may predate the first frame's snapshot.
  ASSERT_GT(out.size(), 2u * 48000 / 10);
  // The last 9600 floats are 4800 stereo frames, or 0.1 s: about 90 periods of the 900 Hz tone.
  std::vector<float> tail(out.end() - 2 * 48000 / 10, out.end());
  EXPECT_NEAR(testing::MeasureFrequency(tail, 48000), 900.0, 2.0);
  EXPECT_NEAR(testing::Peak(tail), 0.5f, 0.02f);
}

}  // namespace
}  // namespace rt
