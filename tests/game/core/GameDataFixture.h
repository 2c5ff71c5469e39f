#pragma once
// A test world with one GameData on a three-row table (Town needs 1, Suburbs 2, Desert 3) and
// helpers for the save file in the world's data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/File.h"
#include "engine/storage/JsonUtility.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "support/TestWorld.h"

class GameDataFixture : public ::testing::Test {
protected:
    std::string SavePath() const { return world.dataDir() + "/data/USER_DATA.json"; }
    std::string DamagedPath() const { return SavePath() + ".damaged"; }
    void WriteSave(const std::string& text) {
        engine::File::CreateDirectories(world.dataDir() + "/data");
        std::ofstream(SavePath(), std::ios::binary) << text;
    }
    std::string ReadSave() const { return engine::File::ReadAllText(SavePath()).value_or("<no file>"); }
    game::UserData ReadRecord() const { return engine::JsonUtility::FromJson<game::UserData>(ReadSave()); }

    // A GameData with the small table; `beforeEnable` runs before it restores (subscribe there).
    game::GameData* MakeGameData(const std::function<void(game::GameData&)>& beforeEnable = {}) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* data = world.Create("GameData")->AddComponent<game::GameData>();
        data->levelsInfo = {
            {10, 1, game::AreaType::Town}, {12, 2, game::AreaType::Suburbs}, {14, 3, game::AreaType::Desert}};
        data->USER_DATA_VERSION = 7;
        data->speedOffsetPerLevel = 2.0f;
        data->newTeamMemberLevelsNeeded = 2;
        if (beforeEnable) beforeEnable(*data);
        return data;
    }

    testing_support::TestWorld world;
};
