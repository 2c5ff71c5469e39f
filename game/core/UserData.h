#pragma once
// The save record: all of the player's progress and settings, written whole to
// <data folder>/data/USER_DATA.json after every change.
#include "game/core/SecureData.h"

namespace game {

class UserData : public SecureData {
public:
    static constexpr const char* USER_DATA_KEY = "USER_DATA";

    int level = 1;                  // current level, counted from 1
    int levelProgress = 0;          // racers wrecked so far in this level
    int questionIndex = 0;          // carried in the file, unused
    int questionIndexObstacle = 0;  // carried in the file, unused
    int zone = 1;
    int bestScore = 0;
    int attempt = 0;  // starts of the current level
    int money = 0;
    bool sound = true;
    bool music = true;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    bool vibration = true;  // gates every haptic
    int speedUpgrades = 0;
    int hpUpgrades = 0;
    int teamUpgrades = 0;
    float mainCarState = 0.0f;       // damage shown on the player's car model
    int tutorialStepsCompleted = 0;  // 0, 2 or 3

    template <class V>
    void VisitFields(V& v) {
        SecureData::VisitFields(v);
        v("level", level);
        v("levelProgress", levelProgress);
        v("questionIndex", questionIndex);
        v("questionIndexObstacle", questionIndexObstacle);
        v("zone", zone);
        v("bestScore", bestScore);
        v("attempt", attempt);
        v("money", money);
        v("sound", sound);
        v("music", music);
        v("soundVolume", soundVolume);
        v("musicVolume", musicVolume);
        v("vibration", vibration);
        v("speedUpgrades", speedUpgrades);
        v("hpUpgrades", hpUpgrades);
        v("teamUpgrades", teamUpgrades);
        v("mainCarState", mainCarState);
        v("tutorialStepsCompleted", tutorialStepsCompleted);
    }
};

}  // namespace game
