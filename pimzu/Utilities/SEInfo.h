#pragma once
// One timed sound of a PlaySE schedule: after `delay` seconds (scaled time) the sound plays
// once, or, when `time` is above 0, once per whole `interval` over `time` seconds.
#include <string>

namespace engine {
template <class C>
class TypeBuilder;
}

class SEInfo {
 public:
  static constexpr bool kRecord = true;

  SEInfo() = default;
  SEInfo(float delay, float time, float interval, std::string filename, int maxCount)
      : delay(delay), time(time), interval(interval), filename(std::move(filename)), maxCount(maxCount) {}

  float Delay() const { return delay; }
  float Time() const { return time; }
  float Interval() const { return interval; }
  const std::string& Filename() const { return filename; }
  int MaxCount() const { return maxCount; }

  static void Reflect(engine::TypeBuilder<SEInfo>& t);

 private:
  float delay = 0;     // "ディレイ"
  float time = 0;      // "時間"
  float interval = 0;  // "間隔"
  std::string filename;  // "ファイル名"
  int maxCount = 0;    // "最大同時発音数"
};
