#pragma once
// The save record: all of the player's progress and settings, written whole to
// <data folder>/data/USER_DATA.json after every change. Each number names the range it keeps
// to: a stored value outside it (a hostile edit, a wrapped counter of an old version) is read as
// the nearest end of the range, so the counts and money the game adds to can never wrap.
#include <limits>

#include "game/save/SecureData.h"

namespace game {

class UserData : public SecureData {
public:
    static constexpr const char* USER_DATA_KEY = "USER_DATA";
    static constexpr int kMost = std::numeric_limits<int>::max();  // money, attempts, scores
    static constexpr int kMostCount = 1000000;  // upgrades and racers wrecked: far beyond any game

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
        v("level", level, 1, kMost);
        v("levelProgress", levelProgress, 0, kMostCount);
        v("questionIndex", questionIndex);
        v("questionIndexObstacle", questionIndexObstacle);
        v("zone", zone);
        v("bestScore", bestScore, 0, kMost);
        v("attempt", attempt, 0, kMost);
        v("money", money, 0, kMost);
        v("sound", sound);
        v("music", music);
        v("soundVolume", soundVolume, 0.0f, 1.0f);
        v("musicVolume", musicVolume, 0.0f, 1.0f);
        v("vibration", vibration);
        v("speedUpgrades", speedUpgrades, 0, kMostCount);
        v("hpUpgrades", hpUpgrades, 0, kMostCount);
        v("teamUpgrades", teamUpgrades, 0, kMostCount);
        v("mainCarState", mainCarState, 0.0f, 1e6f);
        v("tutorialStepsCompleted", tutorialStepsCompleted, 0, 3);
    }
};

}  // namespace game
