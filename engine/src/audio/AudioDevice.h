#pragma once
// The OpenAL Soft device and its one context. The process shares one device, opened on
// first use: OpenAL Soft's loopback device (ALC_SOFT_loopback), which mixes only when it is
// told to render and so runs on whatever clock renders it; or, once the application has
// asked for it, the system's default device, with the loopback device in its place (and one
// information line) when none can be opened. Main thread only; OpenAL's own mixer thread
// plays a system device.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  static constexpr int kLoopbackFrequency = 48000;

  // The shared device, opened on first use.
  static std::shared_ptr<AudioDevice> Shared();
  // Asks for the system's device (by name; empty is the default) from the next opening on;
  // a shared device already open stays.
  static void PreferSystemDevice(std::string name);
  static bool SharedIsOpen();

  // A device of one's own: the named system device, else the loopback device with an
  // information line saying so; or a loopback device.
  static std::shared_ptr<AudioDevice> OpenSystem(const std::string& name);
  static std::shared_ptr<AudioDevice> OpenLoopback(int frequency = kLoopbackFrequency);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool loopback() const { return loopback_; }
  int frequency() const { return frequency_; }
  const std::string& name() const { return name_; }

  // Loopback only: mixes `frames` stereo frames into out (2 floats a frame).
  void Render(float* out, int frames);
  // A system device stops and resumes its output; the loopback device renders nothing
  // while paused.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Sources and buffers of this device; 0 when OpenAL has none left to give.
  unsigned NewSource();
  void DeleteSource(unsigned source);
  // The clip's samples as a buffer of this device.
  unsigned NewBuffer(const AudioClip& clip);
  // Detaches the buffer from every source that holds it, then deletes it.
  void DeleteBuffer(unsigned buffer);
  // Attaches a buffer (0 for none) to a stopped source.
  void Attach(unsigned source, unsigned buffer);

  // Makes this device's context the current one (before any AL call).
  void Use();

 private:
  AudioDevice() = default;
  bool CreateContext(int frequency);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = true;
  bool paused_ = false;
  int frequency_ = kLoopbackFrequency;
  std::string name_;
  std::unordered_map<unsigned, unsigned> attached_;  // source -> buffer
};

namespace audio_detail {
// A clip's samples on the shared device; deleting it deletes the buffer.
struct ClipBuffer {
  std::shared_ptr<AudioDevice> device;
  unsigned id = 0;
  ~ClipBuffer();
};
}  // namespace audio_detail

}  // namespace engine
