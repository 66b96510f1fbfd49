/*
 * Keeps version texts, data tags and share links in one place. The members are inline statics, so
 * every source that includes the header shares one object of each, and being const they can be
 * read but not reassigned.
 */
#pragma once
// Application-wide texts.
#include <string>

struct Const {
  static inline const std::string UnityVersion = "2022.3.3f1";
  static inline const std::string DefaultAppVersion = "0.1.0";
  static inline const std::string GameDataTag = "GameData";
  static inline const std::string VibrationTag = "Vibration";
  static inline const std::string LanguageDataTypeTag = "LanguageDataType";
  static inline const std::string LocalNotificationTag = "LocalNotification";
  // Share destinations; not read by the game.
  static inline const std::string LineURL = "https://line.me/R/ti/p/@sandgame";
  static inline const std::string FacebookURL = "https://www.facebook.com/sandgame";
  static inline const std::string TwitterURL = "https://twitter.com/sandgame";
};
