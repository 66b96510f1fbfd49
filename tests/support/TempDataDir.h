#pragma once
// A fresh persistent data folder for one test: created under the temporary folder, made the
// application's data path (stored preferences reload from it) and removed afterwards.
#include <string>

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Whole file as bytes in a string; "<missing>" when absent.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace testing_support
