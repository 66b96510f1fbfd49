/*
 * Wraps OpenAL devices, their contexts, and the sources and buffers made on them. System and
 * loopback devices are opened differently but both finish in CreateContext. OpenAL calls act on
 * whichever context is current, so the operations on sources and buffers call Use first. The
 * attached_ map mirrors which buffer each source holds, which is what lets a buffer be deleted
 * while sources still refer to it.
 */
#include "engine/src/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/base/Debug.h"
#include "engine/base/Exception.h"

namespace engine {

namespace {

// The pointers stay null when the extension is absent. OpenLoopback insists on open and render,
// but skips the format check when supported is null.
struct Loopback {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

const Loopback& LoopbackFunctions() {
  static const Loopback fns = [] {
    Loopback l;
    // Asked of the null device because the answer is needed before a device has been opened.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      l.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      l.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
          alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
      l.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    }
    return l;
  }();
  return fns;
}

struct Preference {
  bool system = false;
  std::string name;
};

Preference& Preferred() {
  static Preference p;
  return p;
}

std::weak_ptr<AudioDevice>& SharedSlot() {
  static std::weak_ptr<AudioDevice> slot;
  return slot;
}

// The one owner that keeps the shared device open for the process once it has opened.
std::shared_ptr<AudioDevice>& SharedOwner() {
  static std::shared_ptr<AudioDevice> owner;
  return owner;
}

// The context Use last made current, shared by all devices so that repeated calls cost one
// comparison. Making a context current by any other route would leave this stale.
ALCcontext* currentContext = nullptr;

}  // namespace

// The slots are filled only after opening succeeds, so when opening throws, the next call tries
// again.
std::shared_ptr<AudioDevice> AudioDevice::Shared() {
  if (auto d = SharedSlot().lock()) return d;
  const Preference& p = Preferred();
  auto d = p.system ? OpenSystem(p.name) : OpenLoopback();
  SharedOwner() = d;
  SharedSlot() = d;
  return d;
}

void AudioDevice::PreferSystemDevice(std::string name) {
  Preferred() = {true, std::move(name)};
}

bool AudioDevice::SharedIsOpen() { return !SharedSlot().expired(); }

bool AudioDevice::CreateContext(int frequency) {
  auto* dev = static_cast<ALCdevice*>(device_);
  // Plenty of voices: every one-shot sound is a source of its own.
  std::vector<ALCint> attrs = {ALC_MONO_SOURCES, 1000, ALC_STEREO_SOURCES, 24};
  if (loopback_) {
    // Plain stereo floats, nothing between the mix and the samples a test reads.
    attrs.insert(attrs.end(), {ALC_FREQUENCY, frequency, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
  }
  attrs.push_back(0);
  ALCcontext* ctx = alcCreateContext(dev, attrs.data());
  if (!ctx) return false;
  context_ = ctx;
  Use();
  // Every sound is heard as it is: no distance, no direction.
  alDistanceModel(AL_NONE);
  // A system device was given no rate to use, so the one it really mixes at is read back; the
  // frequency argument then serves only as a fallback.
  ALCint rate = frequency;
  alcGetIntegerv(dev, ALC_FREQUENCY, 1, &rate);
  frequency_ = rate > 0 ? rate : frequency;
  return true;
}

std::shared_ptr<AudioDevice> AudioDevice::OpenSystem(const std::string& name) {
  std::shared_ptr<AudioDevice> d(new AudioDevice());
  ALCdevice* dev = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (dev) {
    d->device_ = dev;
    d->loopback_ = false;
    if (d->CreateContext(kLoopbackFrequency)) {
      const ALCchar* spec = alcGetString(dev, ALC_DEVICE_SPECIFIER);
      d->name_ = spec ? spec : "default";
      return d;
    }
    alcCloseDevice(dev);
    // Cleared because d is still alive here, and its destructor would close the device a second
    // time.
    d->device_ = nullptr;
  }
  Debug::Log("Audio: no sound device could be opened; mixing on the loopback device, timed by the frame clock");
  return OpenLoopback();
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int frequency) {
  const Loopback& l = LoopbackFunctions();
  if (!l.open || !l.render) throw NotSupportedException("OpenAL Soft without ALC_SOFT_loopback");
  ALCdevice* dev = l.open(nullptr);
  if (!dev) throw InvalidOperationException("OpenAL Soft could not open a loopback device");
  // The handle goes into d before the checks below, so that when one of them throws, the
  // destructor closes the device.
  std::shared_ptr<AudioDevice> d(new AudioDevice());
  d->device_ = dev;
  d->loopback_ = true;
  d->name_ = "loopback";
  if (l.supported && !l.supported(dev, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
    throw NotSupportedException("the loopback device cannot render stereo floats at " + std::to_string(frequency) +
                                " Hz");
  if (!d->CreateContext(frequency)) throw InvalidOperationException("OpenAL Soft could not create a context");
  return d;
}

// The order matters to OpenAL: a context should not be current when it is destroyed, and its
// device can be closed only after it is gone.
AudioDevice::~AudioDevice() {
  auto* ctx = static_cast<ALCcontext*>(context_);
  if (ctx) {
    if (currentContext == ctx) {
      alcMakeContextCurrent(nullptr);
      currentContext = nullptr;
    }
    alcDestroyContext(ctx);
  }
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioDevice::Use() {
  auto* ctx = static_cast<ALCcontext*>(context_);
  if (ctx && currentContext != ctx) {
    alcMakeContextCurrent(ctx);
    currentContext = ctx;
  }
}

void AudioDevice::Render(float* out, int frames) {
  // On a system device, or for a count of zero or less, out is left untouched.
  if (!loopback_ || frames <= 0) return;
  Use();
  LoopbackFunctions().render(static_cast<ALCdevice*>(device_), out, frames);
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // A loopback device has no output of its own to halt, so only the flag changes.
  if (loopback_) return;
  auto* dev = static_cast<ALCdevice*>(device_);
  if (!alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) return;
  using Fn = void(ALC_APIENTRY*)(ALCdevice*);
  auto fn = reinterpret_cast<Fn>(alcGetProcAddress(dev, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (fn) fn(dev);
}

unsigned AudioDevice::NewSource() {
  Use();
  // Clears any earlier error, so that the check below speaks for alGenSources alone.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Fixed at the listener with no roll-off, so position has no effect on loudness.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  alSourcef(id, AL_ROLLOFF_FACTOR, 0);
  attached_[id] = 0;
  return id;
}

void AudioDevice::DeleteSource(unsigned source) {
  if (!source) return;
  Use();
  ALuint id = source;
  alSourceStop(id);
  alDeleteSources(1, &id);
  attached_.erase(source);
}

unsigned AudioDevice::NewBuffer(const AudioClip& clip) {
  Use();
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  const auto data = clip.data();
  // The size fits ALsizei because AudioClip refuses sounds whose byte count exceeds INT_MAX.
  alBufferData(id, clip.channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(float)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    // The name was already generated, so it is given back when the samples are not accepted.
    alDeleteBuffers(1, &id);
    return 0;
  }
  return id;
}

// OpenAL refuses to delete a buffer that a source still holds, so each holder is stopped and
// emptied first. Any sound playing from this buffer is cut off.
void AudioDevice::DeleteBuffer(unsigned buffer) {
  if (!buffer) return;
  Use();
  for (auto& [source, held] : attached_) {
    if (held != buffer) continue;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    held = 0;
  }
  ALuint id = buffer;
  alDeleteBuffers(1, &id);
}

void AudioDevice::Attach(unsigned source, unsigned buffer) {
  if (!source) return;
  Use();
  // OpenAL does not allow a buffer change on a playing or paused source.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  attached_[source] = buffer;
}

// This body runs before the members are destroyed, so the shared_ptr still keeps the device open
// for the deletion. An id of 0 is ignored by DeleteBuffer.
audio_detail::ClipBuffer::~ClipBuffer() {
  if (device) device->DeleteBuffer(id);
}

}  // namespace engine
