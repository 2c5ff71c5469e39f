#pragma once
// The advertising side of the publisher's services. The game shows no advertisements: both
// calls do nothing and nothing is loaded; the placement name is kept for when it does.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class TarvexAdsManager : public engine::Component {
public:
    std::string interstitialPlacement = "ad_interstitial_general";

    void ShowBanner() {}
    void ShowInterstitial() {}
};

}  // namespace game
