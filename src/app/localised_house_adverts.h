#pragma once
// The house adverts in the player's language: the race, the heroes and the shop, in turn.
#include "platform/services/house_advert_service.h"

namespace zv::app {

// Each call gives the next advert of the rotation, its texts and fonts taken at that moment.
HouseAdvertService::Picker LocalisedHouseAdverts();

}  // namespace zv::app
